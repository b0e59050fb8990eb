/*
 * Checks that a save either replaces the whole file or leaves the old content in place, and that a
 * read tells a missing file from one that cannot be read. Failures come from replaced system
 * calls, installed through files::setSystemCallsForTests() or filefaults, and from a real
 * filesystem filled to the end. The checks then read the content back, look at the message and
 * list the folder, where a forgotten temporary file would show. Replaced calls stay in force until
 * they are reset, which cleanup() does after each test.
 */
#include "platform/files/filestore.h"
#include "tests/support/filefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker text, so it can never pass for an empty file in a
// comparison.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The QFile destructor flushes and closes the file, so the bytes are in place when the caller goes
// on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Writes that fail once `failAt` bytes have gone through, the way a filling disk does.
files::SystemCalls writesFailingAfter(qint64 failAt, int error)
{
    // The count is shared because the callable outlives this function and may be copied: all
    // copies must add to the same total. A plain captured number would also be constant inside the
    // lambda.
    auto written = std::make_shared<qint64>(0);
    files::SystemCalls calls;
    calls.write = [written, failAt, error](int fd, const void *data, size_t size) -> ssize_t {
        // With failAt 4096 and a request for 10 000 bytes, the first call writes 4096 and returns
        // that short count; the next one finds no room and fails with `error`. The caller under
        // test therefore meets a partial write before the failure.
        const qint64 room = failAt - *written;
        if (room <= 0) {
            errno = error;
            return -1;
        }
        const size_t now = std::min(size, size_t(room));
        const ssize_t n = ::write(fd, data, now);
        // Counts what really reached the file, so a failure of the real write does not use up the
        // room.
        if (n > 0)
            *written += n;
        return n;
    };
    return calls;
}

} // namespace

class tst_FileStore : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void aSaveReplacesTheFileAndKeepsItsPermissions();
    void aSaveIntoAMissingFolderFails();
    void aFailedWriteKeepsTheOldFile_data();
    void aFailedWriteKeepsTheOldFile();
    void aFullFilesystemKeepsTheOldFile();
    void aFileThatCannotBeReadIsNotTakenForAMissingOne();
    void aWriterThroughATemporaryPathReplacesTheFile();
    void aFailingWriterKeepsTheOldFile_data();
    void aFailingWriterKeepsTheOldFile();

private:
    // Hidden and system entries are listed too; otherwise a temporary file whose name begins with
    // a dot would go unnoticed.
    QStringList leftovers(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

// Qt Test calls this after each test function and each data row, also after a failed one, so
// replaced calls never reach the next test.
void tst_FileStore::cleanup()
{
    files::setSystemCallsForTests({});
}

void tst_FileStore::aSaveReplacesTheFileAndKeepsItsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rejillas.ini"));
    QString error;
    QVERIFY(files::saveFile(path, "[A]\r\nx=1\r\n", &error));
    QCOMPARE(contentOf(path), QByteArray("[A]\r\nx=1\r\n"));
    QVERIFY(error.isEmpty());

    // Owner read and write plus group read is 0640. The mode is set between two saves, so the
    // second one has to carry it over to the new content.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QVERIFY(files::saveFile(path, "[B]\r\n", &error));
    QCOMPARE(contentOf(path), QByteArray("[B]\r\n"));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    QCOMPARE(info.st_mode & 0777, mode_t(0640));
    // An empty content is a content too.
    QVERIFY(files::saveFile(path, QByteArray(), &error));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("Rejillas.ini")});
}

void tst_FileStore::aSaveIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no-such-folder/Mirandel.ini"));
    QString error;
    QVERIFY(!files::saveFile(path, "x", &error));
    // The message must name the file, so that the user knows which save failed.
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void tst_FileStore::aFailedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("failAt");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("failFsync");
    // The new content is 10 000 bytes, under the size at which the old file was lost before.
    QTest::newRow("first write, disk full") << qint64(0) << ENOSPC << false;
    // 9999 of the 10 000 bytes go through, so the failure comes as late as a write can fail.
    QTest::newRow("last bytes, disk full") << qint64(9999) << ENOSPC << false;
    QTest::newRow("part way, device error") << qint64(4096) << EIO << false;
    // The limit of 1 << 30 bytes is far above the 10 000 written, so no write fails and the error
    // value 0 is not used. The test expects EIO from the flush instead.
    QTest::newRow("every write done, the flush fails") << qint64(1 << 30) << 0 << true;
}

void tst_FileStore::aFailedWriteKeepsTheOldFile()
{
    QFETCH(qint64, failAt);
    QFETCH(int, error);
    QFETCH(bool, failFsync);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("InformeAlbaranes.QR2"));
    const QByteArray old = "object Informe: TQuickRep\r\nend\r\n";
    put(path, old);

    files::SystemCalls calls = writesFailingAfter(failAt, error);
    // Takes just the flush from the prepared faults; the counting write set up above stays in
    // place.
    if (failFsync)
        calls.fsync = filefaults::failingFlush().fsync;
    files::setSystemCallsForTests(calls);
    QString message;
    QVERIFY(!files::saveFile(path, QByteArray(10000, 'x'), &message));
    files::setSystemCallsForTests({});

    QCOMPARE(contentOf(path), old);
    QVERIFY2(message.contains(path), qPrintable(message));
    // the system's error in the user's words
    QVERIFY2(message.contains(files::systemErrorText(failFsync ? EIO : error)), qPrintable(message));
    // The C library's own wording must not show up in the message, neither alone nor next to the
    // translated text.
    QVERIFY2(!message.contains(QString::fromLocal8Bit(strerror(failFsync ? EIO : error))), qPrintable(message));
    QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("InformeAlbaranes.QR2")});
}

// A real small filesystem filled up: a tmpfs of 64 KB mounted in a mount namespace of this
// process alone, so nothing is left mounted on the machine whatever happens.
void tst_FileStore::aFullFilesystemKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mountPoint));
    int flags = CLONE_NEWNS;
    // Root may mount as it is. Another user needs a user namespace of its own, made in the same
    // call as the mount namespace so that the one owns the other.
    if (::geteuid() != 0)
        flags |= CLONE_NEWUSER; // the owner of a user namespace may mount a tmpfs in it
    QVERIFY2(::unshare(flags) == 0, qPrintable(QStringLiteral("cannot make a private mount namespace: %1")
                                                   .arg(QString::fromLocal8Bit(strerror(errno)))));
    // A new mount namespace starts with copies of the existing mounts, which may still pass
    // changes on to the original ones. Making them private, recursively, has to come before the
    // tmpfs is mounted.
    QVERIFY(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0);
    const QByteArray where = QFile::encodeName(mountPoint);
    QVERIFY2(::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") == 0,
             qPrintable(QString::fromLocal8Bit(strerror(errno))));

    const QString path = QDir(mountPoint).filePath(QStringLiteral("Mirandel.ini"));
    const QByteArray old = "[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\nNavegador=1\r\n";
    // Written before the filler, while there is still room for it.
    put(path, old);
    // Fill the rest of the filesystem.
    {
        QFile filler(QDir(mountPoint).filePath(QStringLiteral("relleno")));
        // Unbuffered, so that write() reports the full disk itself; a buffer would accept the
        // block and hide the failure until later.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'r');
        // Stops at the first write that is short or fails, which is when the 64 KB are used up.
        while (filler.write(block) == block.size()) {
        }
    }
    QString message;
    QVERIFY(!files::saveFile(path, QByteArray(8000, 'n'), &message));
    QCOMPARE(contentOf(path), old);
    QVERIFY2(message.contains(QStringLiteral("el disco está lleno")), qPrintable(message));
    // The filler is still there, so the expected listing has two names; a third would be an
    // abandoned temporary file.
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Mirandel.ini"), QStringLiteral("relleno")}));
    // Unmounted before `dir` goes out of scope, because a folder cannot be removed while something
    // is mounted on it.
    QVERIFY(::umount(where.constData()) == 0);
}

void tst_FileStore::aFileThatCannotBeReadIsNotTakenForAMissingOne()
{
    QTemporaryDir dir;
    // Starts with some content, to show that a read which finds nothing also clears the buffer.
    QByteArray bytes = "stale";
    QString error;
    QCOMPARE(files::readFile(dir.filePath(QStringLiteral("none.ini")), &bytes, &error), files::ReadResult::Missing);
    QVERIFY(bytes.isEmpty());

    // A folder by that name: there, but not readable as a file.
    const QString folder = dir.filePath(QStringLiteral("Rejillas.ini"));
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(files::readFile(folder, &bytes, &error), files::ReadResult::Failed);
    QVERIFY2(error.contains(folder), qPrintable(error));

    // A read error from the device.
    const QString file = dir.filePath(QStringLiteral("Mirandel.ini"));
    put(file, "[Mirandel]\r\n");
    {
        // The fault lasts as long as this object. The read after the block uses the same file and
        // must succeed, which shows that the earlier failure came from the fault.
        filefaults::FileFaults faults(filefaults::failingReads());
        QCOMPARE(files::readFile(file, &bytes, &error), files::ReadResult::Failed);
    }
    QVERIFY(bytes.isEmpty());
    QCOMPARE(files::readFile(file, &bytes, &error), files::ReadResult::Read);
    QCOMPARE(bytes, QByteArray("[Mirandel]\r\n"));
}

void tst_FileStore::aWriterThroughATemporaryPathReplacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    put(path, "old workbook");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QString seen;
    QString error;
    // the writer opens the path by itself, as a library that takes a file name does
    QVERIFY(files::saveFileThrough(path, [&](const QString &temp, QString *) {
        // Keeps the temporary path for the checks after the save, when the file no longer exists
        // under that name.
        seen = temp;
        QFile f(temp);
        // "new workbook" is 12 bytes, so a short write counts as a failure. The QFile closes when
        // the lambda returns, before the save goes on with the finished file.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("new workbook") == 12;
    }, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(seen).absolutePath(), QFileInfo(path).absolutePath()); // same folder: the rename is atomic
    QVERIFY(seen != path);
    QCOMPARE(contentOf(path), QByteArray("new workbook"));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0640));
    QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("libro.xlsx")});
}

void tst_FileStore::aFailingWriterKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("flushFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("the writer fails with a reason") << "disco lleno" << false << "No se puede grabar el fichero %1: disco lleno";
    // With no reason from the writer the message falls back to the general text for a read or
    // write error, so it never ends at the colon.
    QTest::newRow("the writer fails without one") << "" << false << "No se puede grabar el fichero %1: error de lectura o escritura en el disco";
    QTest::newRow("the flush fails") << "" << true << "No se puede grabar el fichero %1: error de lectura o escritura en el disco";
}

void tst_FileStore::aFailingWriterKeepsTheOldFile()
{
    QFETCH(QString, reason);
    QFETCH(bool, flushFails);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("libro.xlsx"));
    put(path, "old workbook");
    if (flushFails) {
        files::SystemCalls calls;
        // Replaces the flush alone; the writer opens the file through QFile and is not affected.
        calls.fsync = [](int) {
            errno = EIO;
            return -1;
        };
        files::setSystemCallsForTests(calls);
    }
    QString error;
    QVERIFY(!files::saveFileThrough(path, [&](const QString &temp, QString *writerError) {
        QFile f(temp);
        const bool written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("half a workbook") > 0;
        *writerError = reason;
        // In the first two rows this returns false after half the content was written, so the
        // writer is what fails. In the flush row it returns true, so the failure can only come
        // from fsync.
        return written && flushFails;
    }, &error));
    // Compares the whole message, with the path in place of %1, so a doubled or missing reason
    // fails too.
    QCOMPARE(error, message.arg(path));
    QCOMPARE(contentOf(path), QByteArray("old workbook"));
    QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("libro.xlsx")});
}

QTEST_GUILESS_MAIN(tst_FileStore)
#include "tst_filestore.moc"
