#pragma once
// Reader of profile (INI) files: sections and keys matched without regard to
// case, values on one line, cut to their first 2047 characters.

#include <QString>

class TIniFile {
public:
    explicit TIniFile(QString fileName);

    // The value of key in section, or defaultValue when the file, the section or
    // the key is missing. An empty value is returned as an empty text.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The same lookup over the bytes of a profile file already read.
    static QString ReadStringFrom(const QByteArray& bytes, const QString& section, const QString& key,
                                  const QString& defaultValue);

    static constexpr int MaxValueLength = 2047;

private:
    QString fileName_;
};
