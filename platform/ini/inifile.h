#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

//! One key line of a section, as read: the key trimmed, the value decoded from Windows-1252
//! exactly as it stands after the "=" (no trimming, no unescaping, no quote removal).
struct IniEntry
{
    QString key;
    QString value;
};

//! A Windows INI file held in memory, line by line.
//!
//! QSettings rewrites these files (escapes backslashes, reorders keys, drops comments, reads
//! UTF-8), so the files other programs of the suite share with us are read and written here:
//! section and key names compare without regard to case, values are Windows-1252 bytes kept
//! verbatim, lines nobody changed are written back byte for byte, and saving goes through
//! files::saveFile().
class IniFile
{
public:
    IniFile() = default;
    //! Names the file; nothing is read until load().
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    //! Reads the named file. A missing or unreadable file leaves the object empty and returns
    //! false (errorString() says why); damaged lines are kept and skipped by the lookups.
    bool load();
    //! True when the last load() found the file but could not read it.
    bool isUnreadable() const { return m_unreadable; }
    //! Writes the whole text atomically; false, with errorString(), when it could not. After a
    //! load() that found the file unreadable it refuses: the file keeps what it holds.
    bool save();
    QString errorString() const { return m_error; }

    //! Replaces the content by the given file bytes.
    void setContent(const QByteArray &bytes);
    //! The file bytes as save() would write them.
    QByteArray content() const;
    //! Empties the object (the file name stays).
    void clear();
    //! True after a change that save() has not written yet.
    bool isModified() const { return m_modified; }

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    //! The value of the first matching key, or the default when the key is missing.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    //! Decimal, "$" or "0x" hexadecimal; the default when missing, empty or not a number.
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    //! An integer other than 0 is true; the default when missing or not a number.
    bool readBool(const QString &section, const QString &key, bool defaultValue = false) const;

    //! Replaces the value of an existing key in place or adds the key at the end of its
    //! section, adding the section at the end of the file when needed.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    //! Written as "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);

    //! Section names in file order, each once (first spelling).
    QStringList sectionNames() const;
    //! Key names of a section in file order, each once.
    QStringList keys(const QString &section) const;
    //! Keys and values of a section in file order, each key once (first occurrence).
    QList<IniEntry> entries(const QString &section) const;

    //! Removes every header of the section and all its lines.
    void eraseSection(const QString &section);
    //! Removes every line of the key in the section.
    void deleteKey(const QString &section, const QString &key);

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        QByteArray text;   //!< the line without its line break
        QByteArray eol;    //!< "\r\n", "\n", "\r" or empty for a last line without one
        Kind kind = Kind::Other;
        QString name;      //!< section name (headers) or key name (key lines)
        qsizetype valueStart = 0; //!< byte offset of the value in text (key lines)
    };

    Line parseLine(const QByteArray &text, const QByteArray &eol) const;
    //! Text of the file's own encoding: Windows-1252, or UTF-8 after a byte-order mark.
    QString decode(const QByteArray &bytes) const;
    QByteArray encode(const QString &text) const;
    static bool sameName(const QString &a, const QString &b);
    //! Index of the first key line of the section, or -1.
    qsizetype findKey(const QString &section, const QString &key) const;
    //! Line break for new lines: the file's own, CR LF for a new file.
    QByteArray newLineBreak() const;
    void insertLine(qsizetype at, Line line);

    QString m_fileName;
    QString m_error;
    std::vector<Line> m_lines;
    bool m_modified = false;
    bool m_unreadable = false;
    bool m_utf8 = false; //!< the file starts with a UTF-8 byte-order mark, kept when it is written
};
