#pragma once
// The full path of a chosen picture file, kept in a text field of a row.

#include <QString>

class TField;

// Whether the path fits the field (its declared width; 255 when it declares none).
// A path that does not fit is never cut, which would name another file: the user is
// told, with a warning, to choose the picture from a shorter folder, and false is given.
bool PicturePathFits(const QString& path, const TField* field);
