// Gallery: label and value columns written with the table writer, as the simulator's tiles do.
#include "ui/tablewriter.h"

#include "tests/gallery/gallery.h"
#include "ui/fixedwidget.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/skin.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// Two small tables: labels and values of a ship, and right-aligned numbers with their units.
class ShipTable : public UIWidget {
   public:
    // Draws both tables on one background. The first writer covers rows 0 to 4 and the second
    // starts at row 6, so row 5 stays empty. The last row used is 6 + 3 = 9 rows down, which is
    // the height getLayoutInfo asks for; a table with more rows needs both places changed.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        const GfxRect& e = getExtent();
        const int h = ui_font_heights[1];
        UISkin& skin = *getSkin();
        skin.drawBackground(can, e);
        {
            UITableWriter w(can, skin, GfxPoint(e.x, e.y), GfxPoint(e.w, 5 * h), 1, tw_ClearRest);
            w.addColumn(0);
            for (const char* label : {"Name:", "Type:", "Owner:", "ID:", "FCode:"}) {
                // Cells go into the column added last, so a column's cells are written before the
                // next column is added.
                w.addCell(0, label, 0);
            }
            w.addColumnTo(e.w);
            for (const char* value : {"Valiant Guard", "Heavy Cruiser", "Federation", "117", "abc"}) {
                w.addCell(1, value, tw_Opaque);
            }
            w.finish();
        }
        {
            UITableWriter w(can, skin, GfxPoint(e.x, e.y + 6 * h), GfxPoint(e.w, 3 * h), 1, tw_ClearRest);
            w.addColumn(0);
            for (const char* label : {"Damage:", "Crew:", "Shield:"}) {
                w.addCell(0, label, 0);
            }
            // Five character widths hold the longest number, "1045", with one to spare.
            w.addRightColumn(5 * ui_font_widths[0]);
            for (const char* value : {"12", "1045", "88"}) {
                w.addCell(1, value, tw_Opaque);
            }
            w.addColumnTo(2 * ui_font_widths[0]);
            // The empty unit keeps the rows in step: without it the second "%" would land beside
            // "1045" instead of "88".
            for (const char* unit : {"%", "", "%"}) {
                w.addCell(1, unit, tw_Opaque);
            }
            w.addColumn(0);
            for (const char* more : {"", "Veteran", "310 kt"}) {
                w.addCell(1, more, tw_Opaque);
            }
            w.finish();
        }
        updateScreenRect(updateSurface, e);
    }
    void getLayoutInfo(UIWidgetInfo& info) override
    {
        info.flags = 0;
        info.minWidth = info.prefWidth = 20 * ui_font_widths[0];
        info.minHeight = info.prefHeight = 9 * ui_font_heights[1];
    }
};

}  // namespace

GALLERY_SCREEN("table-writer")
{
    UIWindow window("Ship", 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    ShipTable table;
    window.add(&table);
    // Packing comes after the table is added, because the window's size follows from its layout,
    // and centring needs that size.
    window.pack();
    gallery.env().root().centerWindow(&window);
    gallery.show(window);
}
