// The property-list reader every stored plist goes through (the keychain item, the preference
// stores, the archives), on its own: XML or binary, and what it read written out again.
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <integer> </integer> <real> </real>
// fuzz-tokens: <array> </array> <data> </data> <date> </date> <true/> <false/> <dict/> <array/> \xd1 \x5f \x6f \x10 \x33 \x14
// fuzz-seed: file resources/Info.plist
// fuzz-seed: file resources/seedtest_movanta.plist
// fuzz-seed: text bplist00\xd1\x01\x02Tcity\x51x\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x12

#include "platform/base/PlistCodec.h"

#include "FuzzTarget.h"
#include "PlistText.h"

namespace
{
const FuzzTarget plistCodecTarget(__FILE__, [](const QByteArray& input) {
    const QVariant value = PlistCodec::fromData(input);
    if (!value.isValid())
        return;
    // XML that names no entity of its own holds every character it gives.
    if (!input.startsWith("bplist00"))
        FuzzTarget::require(PlistText::size(value) <= input.size(), "an XML plist expands to no more than its bytes");
    // Writing leaves out what XML cannot hold; from then on a value reads back as written.
    const QByteArray written = PlistCodec::toXml(PlistCodec::fromData(PlistCodec::toXml(value)));
    FuzzTarget::require(PlistCodec::toXml(PlistCodec::fromData(written)) == written, "a written plist reads back");
});
} // namespace
