// The feedback conversation's list reply: read into the conversation, every message it added
// drawn as a bubble and measured for its row, whatever its text and author hold.
// fuzz-keys: success data m u text
// fuzz-tokens: [LEK] null true false
// fuzz-seed: standin GET /Interface/iOS/FeedbackList.php?imei=0123456789abcdef&all=1
// fuzz-seed: text {"success":true,"data":[{"m":null,"u":7},{"m":12,"u":"1"},1,"x",[],{}]}
// fuzz-seed: tests

#include "ConversationDrawing.h"
#include "FuzzTarget.h"

#include "account/models/MessageList.h"
#include "core/storage/SharedPreference.h"

#include <memory>

namespace
{
const FuzzTarget feedbackListReplyTarget(__FILE__, [](const QByteArray& input) {
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(MessageList::kFileName);
    store->clear();
    auto list = std::make_unique<MessageList>();
    const int result = list->parseReply(input);
    FuzzTarget::require(result == 0 || result == -1, "the list answers 0 or -1");
    FuzzTarget::require(result == 0 || list->data().isEmpty(), "an unreadable reply appends nothing");
    FuzzTarget::require(list->accepted() || list->data().isEmpty(), "a reply not taken appends nothing");
    ConversationDrawing::drawEvery(list->data());
    // The conversation outlives the input only in the store, which the next input empties.
    list.reset();
    store->clear();
});
} // namespace
