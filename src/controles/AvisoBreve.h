#pragma once

#include <QLabel>
#include <QTimer>

#include <chrono>

// A short message that stands for a few seconds where the window puts it, quietly, and is
// announced to screen readers as it shows: to them it is a notification, which Orca reads as it
// appears. A message that comes while its window is not active, as a dialog closes, waits for
// the window to be active again, a second at most: Orca would read the window's return over it.
class AvisoBreve : public QLabel {
    Q_OBJECT
public:
    explicit AvisoBreve(QWidget* parent);

    void mostrar(const QString& texto);
    // While a message stands, or waits for its window.
    bool ocupado() const { return isVisible() || espera.isActive(); }

    // How long a message stays, and how long at most it waits for its window.
    std::chrono::milliseconds duracion{4000};
    std::chrono::milliseconds esperaMaxima{1000};

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void presentar();
    QString pendiente;
    QTimer reloj;  // how long it stands
    QTimer espera; // how long it waits for its window
};
