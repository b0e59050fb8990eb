// Layout text (object text) as it comes from a database blob or a ".QR2" file: it must be read or
// refused with a message, and what is read must write back to a text that reads again.

#include "platform/report/model/layout.h"
#include "platform/report/model/objecttextreader.h"
#include "platform/report/model/objecttextwriter.h"
#include "tests/fuzz/fuzztarget.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureGuiApplication();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    report::ObjectNode root;
    report::ReadError error;
    if (report::ObjectTextReader::read(bytes, &root, &error)) {
        const QString written = report::ObjectTextWriter::write(root);
        report::ObjectNode again;
        if (!report::ObjectTextReader::read(written, &again, &error)) {
            std::fprintf(stderr, "written text does not read back: %s\n", qPrintable(error.message));
            std::abort();
        }
    } else if (error.message.isEmpty()) {
        std::fprintf(stderr, "refused without a message\n");
        std::abort();
    }
    report::Layout layout;
    if (layout.read(bytes, &error))
        layout.write();
    return 0;
}
