// An entry file of the object cache, as a memory warning of an earlier moment (or another
// build) wrote it, read back when the entry is asked for.
// fuzz-tokens: MVTB \x4d\x56\x54\x42\x00\x02 \x00\x00\x00\x14
// fuzz-seed: text MVTB\x00\x02\x00\x00\x00\x0b\x00\x00\x00\x0a\x00\x00\x00\x00\x02\x00a

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "core/storage/MVTBuffer.h"

namespace
{
const QString kEntry = QStringLiteral("0123456789abcdef0123456789abcdef");

const FuzzTarget bufferEntryFileTarget(__FILE__, [](const QByteArray& input) {
    MVTBuffer* cache = MVTBuffer::temporaryBuffer();
    FuzzEnvironment::writeFile(cache->objectPath(kEntry), input);
    cache->objectForMD5(kEntry);
    cache->removeObjectForMD5(kEntry);
    // What a memory warning writes is what a later read gets back.
    const QVariant object(QString::fromUtf8(input));
    cache->setObjectForMD5(object, kEntry);
    cache->flush();
    FuzzTarget::require(cache->objectForMD5(kEntry) == object, "an entry reads back from its file as written");
    cache->removeObjectForMD5(kEntry);
});
} // namespace
