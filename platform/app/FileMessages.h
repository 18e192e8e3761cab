#pragma once
// Why a file could not be written or read, as the Italian words that follow the
// message's opening ("Impossibile salvare il grafico nel file '...': "). The cause is
// chosen by the system's error number and by what the path shows now: which folder
// is missing, which part of the path is a file, what is write-protected. The
// system's own English text is never shown.

#include <QString>

enum class TFileUse { Read, Write };

// path: the file as the program was asked to use it; errorNumber: errno of the call
// that failed, 0 when the call gave none (the path alone decides then).
QString FileErrorCause(const QString& path, int errorNumber, TFileUse use);
