#pragma once

// What the program needs of the desktop beyond its widgets: the application
// object with its title and error display, message boxes and the web browser.

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <QUrl>

#include <exception>
#include <functional>

class QWidget;

// Information box with one OK button, captioned with the application title;
// returns once it is dismissed.
void mostrarInformacion(QWidget* padre, const QString& mensaje);

// Hands the address to the desktop's browser. False when no launcher started.
bool abrirDireccion(const QUrl& url);

// The message of an exception: its what() for a standard one, "" otherwise.
QString mensajeDe(const std::exception_ptr& e);

class Aplicacion : public QApplication {
    Q_OBJECT
public:
    Aplicacion(int& argc, char** argv, const QString& titulo);

    // Shows an exception's message in an error box captioned with the title.
    void mostrarExcepcion(const std::exception_ptr& e);

    // Qt lets no exception cross its event loop: one that escapes a handler
    // is shown here, and the program goes on.
    bool notify(QObject* receptor, QEvent* evento) override;

    // How an error message reaches the user; tests replace it.
    std::function<void(const QString&)> mostrarError;

private:
    bool mostrandoError = false;
    QTranslator textosDeQt;
};
