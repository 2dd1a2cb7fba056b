#pragma once

#include "W58Report.h"

#include <QString>

class QPagedPaintDevice;

namespace w58::report {

// Lays the document out on A4 portrait pages and paints it onto the device: a QPrinter (print,
// or the preview's paintRequested) or a QPdfWriter. Each section starts on a new page and the
// pages are numbered through the whole document. A band never splits: one that does not fit
// under the page's last band goes to the next page, and a row's detail bands go together.
// The device is set to A4 portrait with the document's margins first. Returns the number of
// pages painted, or 0 when the device could not be painted on.
int Render(const Document& document, QPagedPaintDevice* device);

// Writes the document as a PDF file (created or replaced). False, with the reason in error,
// when the file cannot be written.
bool WritePdf(const Document& document, const QString& path, QString* error = nullptr);

} // namespace w58::report
