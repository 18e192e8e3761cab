#pragma once
// Error kinds of the platform layer. Every error the program raises or meets
// is an Exception; the application's error box shows its Message.

#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The silent error: unwinds a handler, shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operazione interrotta")) {}
};

// A database error: SQL, constraint, unreachable file, a number text that does not convert.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An operation that needs an open dataset was asked of a closed one.
class EDataSetClosed : public EDatabaseError {
public:
    EDataSetClosed() : EDatabaseError(QStringLiteral("Impossibile eseguire questa operazione su un dataset chiuso")) {}
};

// A text that names no date (or another failed text conversion).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list (parameter lists, column lists).
class EListError : public Exception {
public:
    explicit EListError(int index) : Exception(QStringLiteral("Indice di lista fuori dai limiti (%1)").arg(index)) {}
};

// A component of another class than the one asked for.
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception(QStringLiteral("Conversione di tipo non valida")) {}
};

// A value (Null, a text) that cannot be read as the type asked for.
class EVariantTypeCastError : public Exception {
public:
    using Exception::Exception;
};

// A picture or other file that cannot be opened or decoded.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A printer that is missing, cannot be reached or refuses a print job.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};
