// The conversation's store ("messages.plist") as an older build or a damaged disk left it:
// read into the conversation, every entry drawn as a bubble, and written back whole.
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> </integer> <real> <true/> <false/> <array> </array> <data>
// fuzz-tokens: Message GetAllSuccess m u [LEK]
// fuzz-seed: file resources/messages.plist

#include "ConversationDrawing.h"
#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "account/models/MessageList.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"

#include <memory>

namespace
{
const FuzzTarget feedbackStoreFileTarget(__FILE__, [](const QByteArray& input) {
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(MessageList::kFileName);
    FuzzEnvironment::writeFile(AppPaths::documentsFile(MessageList::kFileName), input);
    store->reloadForTesting();
    auto list = std::make_unique<MessageList>();
    const qsizetype count = list->data().size();
    ConversationDrawing::drawEvery(list->data());
    // Written when the list goes, and read back as many messages.
    list.reset();
    store->reloadForTesting();
    FuzzTarget::require(MessageList().data().size() == count, "the conversation reads back whole");
    // The next input replaces the file before the store reads it again.
    store->clear();
});
} // namespace
