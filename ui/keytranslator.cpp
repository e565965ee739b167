// The key translator.
#include "ui/keytranslator.h"

#include "ui/event.h"
#include "ui/eventqueue.h"

// Loads the table into a map at construction and answers a listed key by posting its command.
UIKeyTranslator::UIKeyTranslator(const Entry* entries, int count) : UIWidget(0)
{
    for (int i = 0; i < count; ++i) {
        m_table[entries[i].key] = entries[i].command;
    }
}

void UIKeyTranslator::draw(GfxCanvas&, SDL_Surface*) {}

bool UIKeyTranslator::handleEvent(const UIEvent& event, bool secondPass)
{
    // Passing on the first pass gives the other widgets the chance to take a key before it becomes
    // a command.
    if (!secondPass || event.type != ev_Key) {
        return false;
    }
    auto it = m_table.find(event.code);
    if (it == m_table.end()) {
        return false;
    }
    select();
    postCommand(it->second, nullptr);
    return true;
}

void UIKeyTranslator::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_Ignored;
}
