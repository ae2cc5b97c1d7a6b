#include "ConversationDrawing.h"

#include "account/BubbleCell.h"
#include "account/models/MessageList.h"
#include "core/foundation/DictionaryExt.h"
#include "platform/ui/NibRegistry.h"

#include <memory>

void ConversationDrawing::drawEvery(const QVariantList& messages)
{
    BubbleCell::registerNib();
    std::unique_ptr<BubbleCell> cell(NibRegistry::firstObjectOfType<BubbleCell>(QStringLiteral("BubbleCell")));
    for (const QVariant& message : messages) {
        cell->setStyle(message);
        BubbleCell::obtainCellHeight(DictionaryExt::unescapeStringForKey(message.toMap(), MessageList::kTextKey));
    }
}
