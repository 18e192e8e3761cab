#pragma once
// The blank outing form: one A4 page to fill in by hand at the water, with the
// session's main data, the groundbait of up to seven days and up to six catches.
// It reads no data; the main window owns it and prints it from its menu.

class TppReport;

// Gives the report the form's page setup, bands and objects (positions in
// millimetres from the left margin and from the top of each band).
void LayoutModuloUscita(TppReport& report);
