#include "ConversationDrawing.h"

#include "account/BubbleCell.h"
#include "account/models/MessageList.h"
#include "core/foundation/DictionaryExt.h"
#include "platform/ui/NibRegistry.h"

void ConversationDrawing::drawEvery(const QVariantList& messages)
{
    // One cell for the process, reused as the conversation's table reuses its cells: building
    // it costs more than drawing most inputs. Never freed, as the application outlives it.
    static BubbleCell* const cell = [] {
        BubbleCell::registerNib();
        return NibRegistry::firstObjectOfType<BubbleCell>(QStringLiteral("BubbleCell"));
    }();
    for (const QVariant& message : messages) {
        cell->setStyle(message);
        BubbleCell::obtainCellHeight(DictionaryExt::unescapeStringForKey(message.toMap(), MessageList::kTextKey));
    }
}
