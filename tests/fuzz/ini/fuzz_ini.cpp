// An INI file the suite's programs share ("Mail.ini", the hand-off files): any bytes are read, every
// section and key can be looked up, and the text writes back byte for byte.

#include "platform/ini/inifile.h"
#include "tests/fuzz/fuzztarget.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini;
    ini.setContent(bytes);
    if (ini.content() != bytes) {
        std::fprintf(stderr, "untouched text does not write back as read\n");
        std::abort();
    }
    const QStringList sections = ini.sectionNames();
    for (const QString &section : sections) {
        for (const QString &key : ini.keys(section)) {
            ini.readString(section, key);
            ini.readInteger(section, key);
            ini.readBool(section, key);
        }
        ini.entries(section);
    }
    if (!sections.isEmpty()) {
        ini.writeString(sections.first(), QStringLiteral("Clave"), QStringLiteral("valor €"));
        if (ini.readString(sections.first(), QStringLiteral("Clave")) != QStringLiteral("valor €")) {
            std::fprintf(stderr, "a written value does not read back\n");
            std::abort();
        }
        ini.deleteKey(sections.first(), QStringLiteral("Clave"));
        ini.eraseSection(sections.last());
    }
    ini.content();
    return 0;
}
