#pragma once
// The start-up order of the main routine: every window and data module created
// once through the application object, in a fixed order, then the end of
// creation marked, after which the splash may hand over to the main window.

// Creates the modules into Application (which must exist) and marks creation
// complete. Errors of creation handlers go to the error box; nothing is skipped.
void CreateModules();

class QTranslator;

// Qt's own texts (dialog buttons, print preview) in Italian, read into qtTexts,
// which must live as long as the application; numbers and dates in Italian.
void UseItalianTexts(QTranslator& qtTexts);
