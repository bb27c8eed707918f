#pragma once

// The reading's page as a PDF, in memory or saved to a file.

#include "Lectura.h"

#include <QByteArray>
#include <QPageLayout>

// The page as a PDF.
QByteArray pdf(const Lectura& lectura, const QPageLayout& pagina);

// Writes the page as a PDF to `ruta`, through a temporary file beside it renamed at the
// end, so a failure leaves nothing behind. On failure `motivo` says why, in Spanish.
bool guardarPdf(const Lectura& lectura, const QString& ruta, const QPageLayout& pagina,
                QString& motivo);
