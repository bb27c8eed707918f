#pragma once

// The journal out of the program and back: the whole of it as JSON, which comes back in
// losslessly; as Markdown, to read in a notes program; as CSV, for a spreadsheet.

#include "Entrada.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstddef>
#include <vector>

// The JSON file's own name for its format, and the version this program writes. A file of
// this version or an earlier one is read; a newer one is refused.
inline constexpr const char* nombreFormato = "diario-de-vironda";
inline constexpr int versionFormato = 1;

enum class Formato { json, markdown, csv };

// By the file's extension (.json, .md, .csv, in any case); `porDefecto` for any other.
Formato formatoDeRuta(const QString& ruta, Formato porDefecto);

// The readings, in the order given, as a file of `formato`. `ahora` is when it was exported.
// Only readable entries make sense here: one with `legible` false is left out.
QByteArray exportar(const std::vector<Entrada>& entradas, Formato formato,
                    const QDateTime& ahora = QDateTime::currentDateTime());

// A JSON export read back. Every entry is checked as the journal checks a row of its own,
// and the first one that fails is named with why.
struct Importacion {
    enum class Resultado {
        bien,
        noEsExportacion, // not JSON, or not our format
        masNueva,        // a newer version of the format: `version`
        lecturaMala,     // entry number `lectura` (from 1) is wrong: `porque`
        cancelada,
    };
    Resultado resultado = Resultado::bien;
    std::vector<Entrada> entradas;
    int version = 0;
    std::size_t lectura = 0;
    QString pregunta; // the wrong entry's, to find it in the file
    QString porque;

    // What went wrong, in our Spanish, as a whole sentence; empty when it went well.
    QString mensaje() const;
};

// Reads a JSON export. `cancelar`, when given, is looked at between entries.
Importacion importar(QByteArrayView datos, const std::atomic<bool>* cancelar = nullptr);

// "Se han añadido 12 lecturas; 3 ya estaban en el diario."
QString resumenDeImportacion(std::size_t anadidas, std::size_t yaEstaban);
