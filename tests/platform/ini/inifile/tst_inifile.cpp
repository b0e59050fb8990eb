/*
 * Checks IniFile, which holds an INI file in memory, answers lookups by section and key, and
 * writes changes back while leaving the other bytes alone. Content comes in through load() from a
 * path or through setContent() from bytes; edits show in content() at once and reach the disk on
 * save(). The tests cover text encoding, damaged or cut files, mixed line breaks and where new
 * lines go. The last group covers saving: a failed save must keep both the old file and the
 * pending change, and a file that could not be read must not be overwritten.
 */
#include "platform/ini/inifile.h"
#include "tests/support/filefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <unistd.h>

namespace {

// An unopenable file gives an empty array, the same as an empty file, so a test that relies on a
// fixture should first check that it got bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces what the file held. The QFile closes as the function returns, so buffered bytes are
// flushed before the caller loads the path.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A section of rejillas.ini whose keys describe grid columns, with the parts of each value
// separated by ;;.
const QString kGrid = QStringLiteral("FormListadoPagosqnDBGridPagos");

} // namespace

class tst_IniFile : public QObject
{
    Q_OBJECT

private:
    // The macro must be a string literal, as it is joined to "/" at compile time. The fixtures are
    // shared between tests, so they are only read here; a test that saves works in a temporary
    // folder.
    QString fixture(const char *name) const
    {
        return QStringLiteral(MIRANDEL_TEST_DATA_DIR "/") + QLatin1String(name);
    }

private slots:
    void untouchedFileIsWrittenBackByteForByte()
    {
        const QByteArray original = readBytes(fixture("rejillas.ini"));
        // Guards against a missing fixture, with which the final comparison would be empty against
        // empty.
        QVERIFY(!original.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rejillas.ini"));
        QVERIFY(writeBytes(path, original));

        IniFile ini(path);
        QVERIFY(ini.load());
        QVERIFY(!ini.isModified());
        // Saving without changes must succeed too, whether or not it touches the disk.
        QVERIFY(ini.save());
        QCOMPARE(readBytes(path), original);
    }

    // A file an editor saved as UTF-8 with a byte-order mark: its first section is read, its
    // text is UTF-8, and it goes back with its mark and its encoding.
    void aFileWithAByteOrderMarkReadsItsFirstSection()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Mail.ini"));
        const QByteArray original("\xEF\xBB\xBF[Correo]\r\nServidor=smtp.almacén.es\r\n[Otra]\r\nA=1\r\n");
        QVERIFY(writeBytes(path, original));
        IniFile ini(path);
        QVERIFY(ini.load());
        // If the three mark bytes were taken as text, the first line would not begin with [ and
        // Correo would be lost.
        QCOMPARE(ini.sectionNames(), QStringList({QStringLiteral("Correo"), QStringLiteral("Otra")}));
        QCOMPARE(ini.readString(QStringLiteral("Correo"), QStringLiteral("Servidor")), QStringLiteral("smtp.almacén.es"));
        QVERIFY(ini.save());
        QCOMPARE(readBytes(path), original);
        // The ñ must go out as two UTF-8 bytes here, whereas files without the mark get one byte
        // per character in the tests below.
        ini.writeString(QStringLiteral("Correo"), QStringLiteral("Usuario"), QStringLiteral("Peña"));
        QVERIFY(ini.save());
        QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBF[Correo]\r\nServidor=smtp.almacén.es\r\nUsuario=Peña\r\n"
                                             "[Otra]\r\nA=1\r\n"));
    }

    void changingOneValueRewritesOnlyItsLine()
    {
        const QByteArray original = readBytes(fixture("rejillas.ini"));
        IniFile ini;
        ini.setContent(original);
        // Section and key are given in lower case, yet they must find the existing line rather
        // than add a second one.
        ini.writeString(kGrid.toLower(), QStringLiteral("importe"), QStringLiteral("14;;Importe €;;T"));

        QByteArray expected = original;
        // The key keeps its stored spelling IMPORTE, and the euro sign goes back as the single
        // byte 0x80.
        expected.replace("IMPORTE=12;;Importe \x80;;F", "IMPORTE=14;;Importe \x80;;T");
        QCOMPARE(ini.content(), expected);
    }

    void valuesAreReadAsStored_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // 0x80 is the euro sign in Windows-1252; in Latin-1 it would be a control character.
        QTest::newRow("byte 0x80 is the euro sign") << kGrid << "IMPORTE" << "12;;Importe €;;F";
        QTest::newRow("Latin-1 letters of a title") << kGrid << "N_DOCUMENTO" << "10;;Nº Documento;;F;;Año";
        QTest::newRow("an empty last part stays") << kGrid << "NOMBRECLIENTE" << "30;;Nombre Cliente;;";
        QTest::newRow("backslashes are literal, also a trailing one")
            << "Rutas" << "Carpeta" << "C:\\Listados\\L_2\\";
        // The value is \\servidor\comp\n\t with real backslashes; a reader that handled escapes,
        // as QSettings does for INI files, would turn its end into a line break and a tab.
        QTest::newRow("backslash pairs and letters are not escapes")
            << "Rutas" << "Red" << "\\\\servidor\\comp\\n\\t";
        QTest::newRow("blanks around the key go, blanks in the value stay")
            << "Rutas" << "Espacios" << "  con blancos  ";
        QTest::newRow("an empty value is empty, not the default") << "Rutas" << "Vacia" << "";
        QTest::newRow("only the first equals sign separates") << "Rutas" << "Igual" << "a=b";
    }
    void valuesAreReadAsStored()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        IniFile ini(fixture("rejillas.ini"));
        QVERIFY(ini.load());
        // No row expects this default, so a key that is not found cannot pass for an empty value.
        QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), value);
    }

    void namesCompareWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("as written") << "Rutas" << "Carpeta";
        QTest::newRow("upper case") << "RUTAS" << "CARPETA";
        QTest::newRow("lower case") << "rutas" << "carpeta";
        QTest::newRow("mixed") << "rUTAs" << "cArPeTa";
    }
    void namesCompareWithoutRegardToCase()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        IniFile ini(fixture("rejillas.ini"));
        QVERIFY(ini.load());
        QVERIFY(ini.sectionExists(section));
        QVERIFY(ini.valueExists(section, key));
        QCOMPARE(ini.readString(section, key), QStringLiteral("C:\\Listados\\L_2\\"));
    }

    void accentedNamesCompareWithoutRegardToCase()
    {
        IniFile ini;
        // 0xD1 is Ñ and must match the ñ asked for, so case folding has to reach beyond ASCII. The
        // Á of the key is a capital on both sides.
        ini.setContent(QByteArray("[A\xd1O]\r\nCl\xc1ve=1\r\n"));
        QCOMPARE(ini.readInteger(QStringLiteral("año"), QStringLiteral("clÁVE")), 1);
    }

    void missingNamesGiveTheDefault()
    {
        IniFile ini(fixture("rejillas.ini"));
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("Rutas"), QStringLiteral("NoExiste"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(ini.readString(QStringLiteral("NoExiste"), QStringLiteral("Carpeta"), QStringLiteral("d")),
                 QStringLiteral("d"));
        // A key of another section is not found through this one.
        QVERIFY(!ini.valueExists(QStringLiteral("Rutas"), QStringLiteral("IMPORTE")));
        QVERIFY(!ini.sectionExists(QStringLiteral("esto no es una clave")));
    }

    void integersAndBooleans_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        // Default 7 for integers and true for booleans throughout.
        QTest::newRow("one") << QByteArray("1") << 1 << true;
        QTest::newRow("zero is false") << QByteArray("0") << 0 << false;
        QTest::newRow("any other number is true") << QByteArray("5") << 5 << true;
        QTest::newRow("negative") << QByteArray("-3") << -3 << true;
        QTest::newRow("blanks around a number") << QByteArray(" 12 ") << 12 << true;
        QTest::newRow("dollar hexadecimal") << QByteArray("$1F") << 31 << true;
        QTest::newRow("0x hexadecimal") << QByteArray("0x10") << 16 << true;
        // Unlike readString, which gives back an empty value as it is, the number readers treat it
        // as missing.
        QTest::newRow("empty gives the default") << QByteArray("") << 7 << true;
        // Booleans are read as numbers, so even the word False falls back to the default, which is
        // true here.
        QTest::newRow("a word gives the default") << QByteArray("False") << 7 << true;
        QTest::newRow("a decimal number gives the default") << QByteArray("1.5") << 7 << true;
    }
    void integersAndBooleans()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        IniFile ini;
        ini.setContent("[S]\r\nK=" + value + "\r\n");
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), integer);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("K"), true), boolean);
        // The opposite default on a missing key shows that the default passed in is what comes
        // back.
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("Falta"), false), false);
    }

    void damagedFileLoadsWhatItCan()
    {
        IniFile ini(fixture("damaged.ini"));
        // Damage inside the file is not a load failure; load() still reports success.
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("GRUPO1"), QStringLiteral("NombreGrupo1")),
                 QStringLiteral("Mis Favoritos"));
        // The header cut short still opens its section.
        QVERIFY(ini.sectionExists(QStringLiteral("GRUPO2")));
        QCOMPARE(ini.readString(QStringLiteral("GRUPO2"), QStringLiteral("NombreGrupo2")),
                 QStringLiteral("Ventas"));
        // The last line, cut without a line break, keeps what it has.
        QCOMPARE(ini.readString(QStringLiteral("GRUPO2"), QStringLiteral("Opcion1Grupo2")),
                 QStringLiteral("Listado Resumen Fac"));
        // Lines of the section that do not form a key must not be listed as one.
        QCOMPARE(ini.keys(QStringLiteral("GRUPO1")), QStringList{QStringLiteral("NombreGrupo1")});
        QCOMPARE(ini.sectionNames(), (QStringList{QStringLiteral("GRUPO1"), QStringLiteral("GRUPO2")}));
        // Whatever it holds goes back unchanged.
        QCOMPARE(ini.content(), readBytes(fixture("damaged.ini")));
    }

    void addingToACutFileKeepsItsLinesApart()
    {
        IniFile ini(fixture("damaged.ini"));
        QVERIFY(ini.load());
        ini.writeString(QStringLiteral("GRUPO2"), QStringLiteral("Opcion2Grupo2"), QStringLiteral("Último Precio"));
        QByteArray expected = readBytes(fixture("damaged.ini"));
        // The first \n closes the line that was cut; without it the new key would run on into
        // "Listado Resumen Fac". The breaks are plain \n and 0xDA is Ú in the file's single-byte
        // encoding.
        expected += "\nOpcion2Grupo2=\xdaltimo Precio\n";
        QCOMPARE(ini.content(), expected);
    }

    // Each row ends in a CR whose LF was cut off. The second column is the content after z=9 is
    // added to GRUPO3.
    void aFileCutAfterTheCrOfItsLastLineKeepsNoCrInNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("afterWriting");
        // The stray CR is completed to CR LF rather than followed by a whole new break, which
        // would leave an empty line.
        QTest::newRow("an unclosed header")
            << QByteArray("[A]\r\nx=1\r\n[GRUPO3\r") << QByteArray("[A]\r\nx=1\r\n[GRUPO3\r\nz=9\r\n");
        QTest::newRow("a closed header") << QByteArray("[GRUPO3]\r") << QByteArray("[GRUPO3]\r\nz=9\r\n");
        // Here the file's own break is LF, so the stray CR gives way to an LF instead of being
        // completed.
        QTest::newRow("a file of line feeds only")
            << QByteArray("[A]\nx=1\n[GRUPO3\r") << QByteArray("[A]\nx=1\n[GRUPO3\nz=9\n");
    }
    void aFileCutAfterTheCrOfItsLastLineKeepsNoCrInNames()
    {
        QFETCH(QByteArray, bytes);
        IniFile ini;
        ini.setContent(bytes);
        const QStringList secciones = ini.sectionNames();
        QCOMPARE(secciones.last(), QStringLiteral("GRUPO3"));
        QVERIFY(ini.sectionExists(QStringLiteral("GRUPO3")));
        // Untouched, it goes back as it was.
        QCOMPARE(ini.content(), bytes);
        // A key added to that section starts a line of its own.
        ini.writeString(QStringLiteral("GRUPO3"), QStringLiteral("z"), QStringLiteral("9"));
        QTEST(ini.content(), "afterWriting");
        // Parsing the written bytes afresh shows that the text itself is right, not just the state
        // held in memory.
        IniFile again;
        again.setContent(ini.content());
        QCOMPARE(again.readString(QStringLiteral("GRUPO3"), QStringLiteral("z")), QStringLiteral("9"));
    }

    // A CR alone ends a line wherever it stands: the keys after a header so ended are that
    // section's, and a key written there reads back.
    void aLoneCrEndsALine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("after a header") << QByteArray("[A]\r\nx=1\r\n[GRUPO3]\rk=1\r\n");
        QTest::newRow("after a key") << QByteArray("[A]\r\nx=1\r[GRUPO3]\r\nk=1\r\n");
        QTest::newRow("every line") << QByteArray("[A]\rx=1\r[GRUPO3]\rk=1\r");
    }
    void aLoneCrEndsALine()
    {
        QFETCH(QByteArray, bytes);
        IniFile ini;
        ini.setContent(bytes);
        QCOMPARE(ini.sectionNames(), (QStringList{QStringLiteral("A"), QStringLiteral("GRUPO3")}));
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
        QCOMPARE(ini.readString(QStringLiteral("GRUPO3"), QStringLiteral("k")), QStringLiteral("1"));
        QCOMPARE(ini.content(), bytes);
        // The later section is written first, so the insertion into A then shifts the lines of
        // GRUPO3, and both keys must still end up in their own section.
        ini.writeString(QStringLiteral("GRUPO3"), QStringLiteral("z"), QStringLiteral("9"));
        ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
        IniFile again;
        again.setContent(ini.content());
        QCOMPARE(again.readString(QStringLiteral("GRUPO3"), QStringLiteral("z")), QStringLiteral("9"));
        QCOMPARE(again.readString(QStringLiteral("GRUPO3"), QStringLiteral("k")), QStringLiteral("1"));
        QCOMPARE(again.readString(QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("2"));
        // The key y must stand in A after x, not beyond the header that follows.
        QCOMPARE(again.keys(QStringLiteral("A")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    }

    void aLastKeyCutAfterItsCrKeepsNoCrInItsValue()
    {
        IniFile ini;
        ini.setContent("[A]\r\nx=1\r\ny=2\r");
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("2"));
        // The number is checked as well: had the CR stayed in the value, a strict conversion could
        // fall back to the default 0.
        QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("y"), 0), 2);
        QCOMPARE(ini.keys(QStringLiteral("A")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    }

    void newKeysGoAtTheEndOfTheirSection()
    {
        IniFile ini;
        ini.setContent("; cabecera\r\n[A]\r\nx=1\r\n; nota\r\n\r\n[B]\r\ny=2\r\n");
        // The new key goes right after x=1, the last key of [A], and before the note and the blank
        // line, so these still stand ahead of [B].
        ini.writeString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
        // A section that does not exist yet is appended at the end of the file with its own
        // header.
        ini.writeString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"));
        QCOMPARE(ini.content(),
                 QByteArray("; cabecera\r\n[A]\r\nx=1\r\nz=3\r\n; nota\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));
    }

    void newLinesFollowTheFilesLineBreaks()
    {
        IniFile lf;
        lf.setContent("[A]\nx=1\n");
        lf.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
        QCOMPARE(lf.content(), QByteArray("[A]\nx=1\ny=2\n"));

        // With no content to take the line break from, CR LF is used. The first write creates the
        // header, the second finds it again, and true is stored as 1.
        IniFile fresh;
        fresh.writeBool(QStringLiteral("GRUPO1"), QStringLiteral("GrupoVisible1"), true);
        fresh.writeInteger(QStringLiteral("GRUPO1"), QStringLiteral("IconoGrupo1"), 0);
        QCOMPARE(fresh.content(), QByteArray("[GRUPO1]\r\nGrupoVisible1=1\r\nIconoGrupo1=0\r\n"));
    }

    void writtenTextIsEncodedAndStaysOnOneLine()
    {
        IniFile ini;
        // CR and LF each become one space, hence the two spaces in the result; kept as they are,
        // they would start a new line in the file. U+4E2D has no place in the single-byte encoding
        // and becomes a question mark.
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("€ A\\B\r\nsigue \u4E2D"));
        QCOMPARE(ini.content(), QByteArray("[S]\r\nK=\x80 A\\B  sigue ?\r\n"));
        // Reading gives what was stored, not what was passed in, so memory and file agree before
        // any save.
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("€ A\\B  sigue ?"));
    }

    void listsSectionsKeysAndEntriesInFileOrder()
    {
        IniFile ini;
        // Two blocks, [Uno] and [UNO], count as one section under the first spelling, and b and B
        // as one key. The keys are therefore b, a and d, the last one from the second block.
        ini.setContent("[Uno]\r\nb=1\r\na=2\r\nB=3\r\n[Dos]\r\nc=4\r\n[UNO]\r\nd=5\r\n");
        QCOMPARE(ini.sectionNames(), (QStringList{QStringLiteral("Uno"), QStringLiteral("Dos")}));
        QCOMPARE(ini.keys(QStringLiteral("uno")),
                 (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("d")}));
        const QList<IniEntry> entries = ini.entries(QStringLiteral("Uno"));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].value, QStringLiteral("1")); // the first of two "b" keys wins
        QCOMPARE(ini.readString(QStringLiteral("Uno"), QStringLiteral("B")), QStringLiteral("1"));
        QCOMPARE(ini.readString(QStringLiteral("Uno"), QStringLiteral("d")), QStringLiteral("5"));
    }

    void erasingASectionRemovesEveryBlockOfIt()
    {
        IniFile ini;
        ini.setContent("[Uno]\r\nb=1\r\n; nota de uno\r\n[Dos]\r\nc=4\r\n[uno]\r\nd=5\r\n");
        // Both blocks go, the one before [Dos] and the one after it, and the comment inside the
        // first goes with its block.
        ini.eraseSection(QStringLiteral("UNO"));
        QCOMPARE(ini.content(), QByteArray("[Dos]\r\nc=4\r\n"));
        QVERIFY(!ini.sectionExists(QStringLiteral("Uno")));
    }

    void deletingAKeyLeavesTheRest()
    {
        IniFile ini;
        ini.setContent("[Uno]\r\nb=1\r\n; nota\r\nc=2\r\n[Dos]\r\nb=3\r\n");
        // Only the line b=1 goes: the note below it stays, and so does the b of [Dos].
        ini.deleteKey(QStringLiteral("uno"), QStringLiteral("B"));
        QCOMPARE(ini.content(), QByteArray("[Uno]\r\n; nota\r\nc=2\r\n[Dos]\r\nb=3\r\n"));
    }

    void savingReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("EscritorioTessaraSQLpepe.ini"));
        QVERIFY(writeBytes(path, "[Viejo]\r\nx=1\r\n"));
        IniFile ini(path);
        QVERIFY(ini.load());
        ini.writeString(QStringLiteral("Viejo"), QStringLiteral("x"), QStringLiteral("2"));
        QVERIFY(ini.save());
        QVERIFY(!ini.isModified());
        QCOMPARE(readBytes(path), QByteArray("[Viejo]\r\nx=2\r\n"));
        // Only the file itself is left behind: the temporary copy was renamed over it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("EscritorioTessaraSQLpepe.ini")});
    }

    void aFailedSaveSaysSoAndLeavesTheOldFile_data()
    {
        QTest::addColumn<bool>("failFlush");
        QTest::newRow("the disk fills up on the last write") << false;
        QTest::newRow("the flush to the disk fails") << true;
    }

    void aFailedSaveSaysSoAndLeavesTheOldFile()
    {
        // The failure is made by a stand-in for the system calls, so rights (root's in CI)
        // play no part.
        QFETCH(bool, failFlush);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Mail.ini"));
        QVERIFY(writeBytes(path, "[S]\r\nx=1\r\n"));
        IniFile ini(path);
        QVERIFY(ini.load());
        ini.writeString(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("2"));
        files::SystemCalls calls;
        if (failFlush) {
            calls = filefaults::failingFlush();
        } else {
            // Each call takes all but the last byte, and a call for a single byte fails. Of the 10
            // bytes of the new content, a first write of them all would store 9 and the retry for
            // the last would get ENOSPC. Code that took a short write for success would leave a
            // cut file.
            calls.write = [](int fd, const void *data, size_t size) -> ssize_t {
                if (size > 1)
                    return ::write(fd, data, size - 1);
                errno = ENOSPC;
                return -1;
            };
        }
        bool saved = true;
        {
            // The faults last as long as this object, so the inner block limits them to one save;
            // the checks below and the second save need the real calls.
            filefaults::FileFaults faults(calls);
            saved = ini.save();
        }
        QVERIFY(!saved);
        // The message has to name the file, so that whoever reads it knows which one was not
        // saved.
        QVERIFY2(ini.errorString().contains(path), qPrintable(ini.errorString()));
        // The change must stay pending, or the later save would have nothing to write.
        QVERIFY(ini.isModified());
        QCOMPARE(readBytes(path), QByteArray("[S]\r\nx=1\r\n"));
        // Hidden files are listed too, so a temporary copy left behind under a dotted name would
        // also be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Mail.ini")});
        // Once the disk is well again the same object saves.
        QVERIFY(ini.save());
        QCOMPARE(readBytes(path), QByteArray("[S]\r\nx=2\r\n"));
    }

    void aFileThatCannotBeReadIsNeverSavedOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rejillas.ini"));
        const QByteArray old = "[FormAqnDBGrid1]\r\nCODIGO=10;;Código;;F\r\n";
        QVERIFY(writeBytes(path, old));
        IniFile ini(path);
        bool loaded = true;
        {
            // Only the load runs with failing reads; the file on disk stays intact and readable
            // for the comparison at the end.
            filefaults::FileFaults faults(filefaults::failingReads());
            loaded = ini.load();
        }
        QVERIFY(!loaded);
        QVERIFY(ini.isUnreadable());
        // Memory now holds nothing but this new section. Saving it would wipe out FormAqnDBGrid1,
        // which is why save() must refuse after a failed read.
        ini.writeString(QStringLiteral("FormBqnDBGrid1"), QStringLiteral("NOMBRE"), QStringLiteral("20;;Nombre;;F"));
        QVERIFY(!ini.save());
        QVERIFY2(ini.errorString().contains(path), qPrintable(ini.errorString()));
        QCOMPARE(readBytes(path), old);

        // A missing file is no such case: it is simply created.
        IniFile nuevo(dir.filePath(QStringLiteral("Nuevo.ini")));
        // load() returns false for a missing file as well, so isUnreadable() is what tells the two
        // cases apart and decides whether save() may go ahead.
        QVERIFY(!nuevo.load());
        QVERIFY(!nuevo.isUnreadable());
        nuevo.writeString(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1"));
        QVERIFY(nuevo.save());
    }

    void aSaveOverSomethingItCannotReplaceFailsWhateverTheRights()
    {
        // A folder standing where the file goes cannot be replaced, even by root.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rejillas.ini"));
        // The inner folder keeps the outer one from being empty, and its survival is checked at
        // the end. No load() is made, so the refusal must come from the save itself.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/dentro")));
        IniFile ini(path);
        ini.writeString(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("2"));
        QVERIFY(!ini.save());
        QVERIFY(!ini.errorString().isEmpty());
        QVERIFY(ini.isModified());
        QVERIFY(QFileInfo(path + QStringLiteral("/dentro")).isDir());
    }

    void savingIntoAMissingFolderFails()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("no/existe/Rejillas.ini")));
        ini.writeString(QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1"));
        // save() does not create the parent folders; it reports the failure and leaves nothing at
        // the path.
        QVERIFY(!ini.save());
        QVERIFY(!ini.errorString().isEmpty());
        QVERIFY(!QFileInfo::exists(ini.fileName()));
    }

    void aMissingFileLoadsEmpty()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("no.ini")));
        // The false result does not make the object unusable: it acts as an empty file, and
        // lookups give their defaults.
        QVERIFY(!ini.load());
        QVERIFY(ini.sectionNames().isEmpty());
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("x"), 9), 9);
    }
};

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
