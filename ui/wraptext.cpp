// Word wrapping.
#include "ui/wraptext.h"

#include "gfx/draw.h"
#include "ui/widget.h"

// Fills lines greedily, one character at a time, measuring the whole current line after each.
// wrapText appends to the caller's vector and leaves earlier lines alone. Counting and drawing
// both go through it, so they agree for the same font, width and text; the unlimited drawing is
// the box version with a limit of -1.
void wrapText(GfxFont* font, int width, const simple_string& text, std::vector<simple_string>& lines)
{
    const size_t firstLine = lines.size();
    simple_string line;
    // Length of the current line up to and including its last blank; 0 means there is no blank to
    // break at.
    simple_string::size_type breakPos = 0;
    for (simple_string::size_type i = 0; i < text.length(); ++i) {
        char ch = text[i];
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
            breakPos = 0;
        } else if (font == nullptr) {
            line += ch;
        } else if (ch == ' ') {
            line += ch;
            breakPos = line.length();
            // A blank ends the line as soon as the width is reached, and is dropped from it. With
            // 10 pixels per character and width 30, "abc def" gives "abc" and "def".
            if (font->getTextWidth(line) >= width) {
                lines.push_back(simple_string(line, 0, line.length() - 1));
                line.clear();
                breakPos = 0;
            }
        } else {
            line += ch;
            if (font->getTextWidth(line) > width) {
                // Without a blank the break falls before the newest character. A single character
                // wider than the width still gets its own line, so the loop moves on.
                if (breakPos == 0) {
                    breakPos = line.length() > 1 ? line.length() - 1 : 1;
                }
                lines.push_back(simple_string(line, 0, breakPos));
                // The rest starts the next line and holds no blank, as the break was after the
                // last one. At 10 pixels per character and width 60, "ab cdefg" gives "ab " and
                // then "cdefg".
                line = simple_string(line, breakPos);
                breakPos = 0;
            }
        }
    }
    // A final '\n' adds no empty line, so "a\n" is one line. Comparing with firstLine keeps the
    // rule for empty text working when the vector already had lines.
    if (!line.empty() || lines.size() == firstLine) {
        lines.push_back(line);
    }
}

int countWrappedLines(GfxFont* font, int width, const simple_string& text)
{
    std::vector<simple_string> lines;
    wrapText(font, width, text, lines);
    return int(lines.size());
}

void drawWrappedText(GfxCanvas& can, const GfxContext& ctx, int x, int y, int width,
                     const simple_string& text)
{
    drawWrappedTextBox(can, ctx, x, y, width, -1, text);
}

void drawWrappedTextBox(GfxCanvas& can, const GfxContext& ctx, int x, int y, int width, int maxLines,
                        const simple_string& text)
{
    if (ctx.font == nullptr) {
        return;
    }
    std::vector<simple_string> lines;
    wrapText(ctx.font, width, text, lines);
    int drawn = 0;
    for (const simple_string& line : lines) {
        if (maxLines >= 0 && drawn >= maxLines) {
            break;
        }
        outText(can, ctx, x, y, line);
        y += ctx.font->getTextHeight(line);
        ++drawn;
    }
    if (maxLines >= 0 && drawn < maxLines && ctx.bgColor != GFX_NO_BACKGROUND) {
        // Unused lines are taken to be as high as "Tp": 5 allowed, 2 drawn and height 12 clear 36
        // pixels. The product is 64-bit and capped because rectangle sizes have 16 bits.
        int64_t height = int64_t(maxLines - drawn) * ctx.font->getTextHeight("Tp");
        drawSolidBar(can, makeRect(x, y, width, int(height > 0xFFFF ? 0xFFFF : height)),
                     uint32_t(ctx.bgColor));
    }
}
