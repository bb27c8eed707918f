#include "Ayudas.h"
#include "BarajaForm.h"
#include "CajaDeMensaje.h"
#include "DelegadoLectura.h"
#include "DiarioForm.h"
#include "FMainForm.h"
#include "LecturaForm.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// A palette made from a button colour as Qt makes one, then the given colours on top.
QPalette paleta(QColor boton, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
    QPalette p(boton);
    for (const auto& [rol, color] : roles)
        p.setColor(rol, color);
    return p;
}

// Breeze Dark as Qt's own KDE theme hands it over from the desktop's colour scheme: light text
// on dark grey, with the highlighted text light as well.
QPalette breezeOscuro() {
    const QColor claro(0xef, 0xf0, 0xf1), gris(0x31, 0x36, 0x3b);
    return paleta(gris, {{QPalette::Window, gris},
                         {QPalette::WindowText, claro},
                         {QPalette::Base, QColor(0x23, 0x26, 0x29)},
                         {QPalette::Text, claro},
                         {QPalette::ButtonText, claro},
                         {QPalette::Highlight, QColor(0x3d, 0xae, 0xe9)},
                         {QPalette::HighlightedText, claro},
                         {QPalette::ToolTipBase, gris},
                         {QPalette::ToolTipText, claro},
                         {QPalette::Light, QColor(0x18, 0x1b, 0x1d)},
                         {QPalette::Midlight, QColor(0x25, 0x29, 0x2c)},
                         {QPalette::Dark, QColor(0x62, 0x6c, 0x76)},
                         {QPalette::Mid, QColor(0x41, 0x48, 0x4e)}});
}

// The background of `w`'s text as it is really painted: by `w` itself when it fills its own
// background, else by the ancestor that does (or the window), with `w` drawn over it. A label's
// is the colour that covers most of it; a button's face is a gradient, read beside its label.
QColor fondoPintado(QWidget* w, QHash<QWidget*, QImage>& capturas) {
    QWidget* pintor = w;
    while (!pintor->isWindow() && !pintor->autoFillBackground())
        pintor = pintor->parentWidget();
    if (!capturas.contains(pintor))
        capturas.insert(pintor, pintor->grab().toImage());
    const QImage& imagen = capturas[pintor];
    const QPoint origen = w->mapTo(pintor, QPoint());
    if (qobject_cast<QAbstractButton*>(w))
        return imagen.pixelColor(origen + QPoint(4, w->height() / 2));
    const QRect zona = QRect(origen, w->size()) & imagen.rect();
    QHash<QRgb, int> cuenta;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb masComun = 0;
    int veces = 0;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > veces)
            std::tie(masComun, veces) = std::pair(it.key(), it.value());
    return QColor(masComun);
}

// Every text on screen in `ventana` whose colour reads badly on its background.
QStringList ilegibles(QWidget* ventana) {
    QStringList fallos;
    QHash<QWidget*, QImage> capturas;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana || !w->isVisibleTo(ventana))
            continue;
        QString texto;
        QPalette::ColorRole rol = w->foregroundRole();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            texto = l->text();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            texto = b->text();
            rol = QPalette::ButtonText; // what the style draws a button's label in
        }
        if (texto.trimmed().isEmpty())
            continue;
        const QColor color = w->palette().color(rol);
        const QColor fondo = fondoPintado(w, capturas);
        const double c = contraste(color, fondo);
        if (c < 4.5)
            fallos << QStringLiteral("%1 «%2»: %3 on %4, %5:1")
                          .arg(QString::fromLatin1(w->metaObject()->className()),
                               texto.trimmed().left(30), color.name(), fondo.name())
                          .arg(c, 0, 'f', 2);
    }
    return fallos;
}

// Every text in `ventana` that runs out of its box.
QStringList quenoCaben(QWidget* ventana) {
    QStringList fallos;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (w->window() != ventana)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && !seSale(l).isEmpty())
            fallos << seSale(l);
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        if (b && !b->text().isEmpty() &&
            (b->sizeHint().width() > b->width() || b->sizeHint().height() > b->height()))
            fallos << QStringLiteral("button «%1» wants %2×%3")
                          .arg(b->text())
                          .arg(b->sizeHint().width())
                          .arg(b->sizeHint().height());
    }
    return fallos;
}

} // namespace

class TestTemas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textosLegibles_data();
    void textosLegibles();
    void todoCabe();
    void igualSinFoco();
    void sinCaberSeAchicaYSeRecorta();
    void mismoMargenAAmbosLados_data();
    void mismoMargenAAmbosLados();
    void filaDelDiarioLegible_data();
    void filaDelDiarioLegible();

private:
    QPalette original;
    std::optional<LecturaAbierta<TMainForm>> abierta;
    TMainForm* principal = nullptr;
    TLecturaForm* lectura = nullptr;
    void abrirVentanas();
    QStringList enCadaVentana(const std::function<QStringList(QWidget*)>& revisar);
};

void TestTemas::initTestCase() {
    original = QApplication::palette();
}

void TestTemas::init() {
    QApplication::setPalette(original);
}

void TestTemas::cleanup() {
    abierta.reset();
    principal = nullptr;
    lectura = nullptr;
    QApplication::setPalette(original);
}

void TestTemas::abrirVentanas() {
    // X - La Rueda de la Fortuna, the longest name, first.
    abierta.emplace(std::array<std::int32_t, numPosiciones>{9, 1, 2, 3, 4});
    principal = &abierta->principal;
    lectura = &abierta->lectura;
    QVERIFY(abierta->abrir());
    QVERIFY(QTest::qWaitForWindowExposed(principal));
    principal->abrirBaraja(9);
    QVERIFY(QTest::qWaitForWindowExposed(principal->ventanaBaraja.get()));
}

// What `revisar` finds in the three windows and in the refusal box, opened over them.
QStringList TestTemas::enCadaVentana(const std::function<QStringList(QWidget*)>& revisar) {
    QStringList hallado =
        revisar(principal) + revisar(lectura) + revisar(principal->ventanaBaraja.get());
    AlAbrirseModal cerrar([&](QWidget* caja) {
        hallado += revisar(caja);
        caja->close();
    });
    mostrarInformacion(principal, QString::fromUtf8(mensajeCartaRepetida));
    return hallado;
}

void TestTemas::textosLegibles_data() {
    QTest::addColumn<QPalette>("paleta");
    QTest::addColumn<bool>("enMarcha"); // the desktop switches theme with the windows open
    const std::pair<const char*, QPalette> paletas[] = {
        {"Qt's default", QApplication::palette()},
        {"Qt's dark from #31363b", QPalette(QColor(0x31, 0x36, 0x3b))},
        {"Breeze Dark", breezeOscuro()},
        {"light with dark tooltips",
         paleta(QColor(0xef, 0xef, 0xef), {{QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35)},
                                           {QPalette::ToolTipText, Qt::white}})},
        {"black, high contrast", QPalette(QColor(Qt::black))},
        {"dark with white bevels",
         paleta(QColor(0x31, 0x36, 0x3b),
                {{QPalette::Light, Qt::white}, {QPalette::Midlight, Qt::white}})},
    };
    for (const auto& [nombre, p] : paletas) {
        QTest::addRow("%s", nombre) << p << false;
        QTest::addRow("%s, switched to", nombre) << p << true;
    }
}

void TestTemas::textosLegibles() {
    QFETCH(QPalette, paleta);
    QFETCH(bool, enMarcha);
    if (!enMarcha)
        QApplication::setPalette(paleta);
    abrirVentanas();
    if (enMarcha) {
        QApplication::setPalette(paleta);
        // The change reaches the widgets through the event loop.
        QTRY_COMPARE(lectura->filas[4].nombre->palette().color(QPalette::Button),
                     paleta.color(QPalette::Button));
    }
    const QStringList fallos = enCadaVentana(ilegibles);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
}

// Every text of both windows and of the refusal box, in whatever fonts the machine has (ctest
// runs this once more without Liberation Sans or Arimo).
void TestTemas::todoCabe() {
    abrirVentanas();
    const QStringList fallos = enCadaVentana(quenoCaben);
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
}

// Windows' palette turns a highlight's text black in an inactive window, and the reading's
// instruction lies on it: no box changes colour when its window loses the focus.
void TestTemas::igualSinFoco() {
    QPalette windows = QApplication::palette();
    windows.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(windows);
    abrirVentanas();
    for (QWidget* ventana : {static_cast<QWidget*>(principal), static_cast<QWidget*>(lectura),
                             static_cast<QWidget*>(principal->ventanaBaraja.get())})
        for (const TStaticText* caja : ventana->findChildren<TStaticText*>()) {
            const QPalette& p = caja->palette();
            for (const QPalette::ColorRole rol : {caja->backgroundRole(), caja->foregroundRole()})
                QVERIFY2(p.color(QPalette::Inactive, rol) == p.color(QPalette::Active, rol),
                         qPrintable(caja->text()));
        }
}

void TestTemas::sinCaberSeAchicaYSeRecorta() {
    const QString largo = QStringLiteral("Un texto demasiado largo para esta caja tan pequeña, "
                                         "que ni con la letra más pequeña cabe entero");
    QWidget ventana;
    auto* caja = new TStaticText(&ventana, QString(), ColorSistema::btnHighlight, fuente(15));
    // Two lines at the smallest size, where the text needs three or four, whatever the font
    // engine's advances.
    caja->setGeometry(0, 0, 120, 30);
    // Set past TStaticText, as a connection to QLabel::setText would: fitted all the same.
    static_cast<QLabel*>(caja)->setText(largo);
    caja->grab();
    QCOMPARE(caja->text(), largo); // what a screen reader reads stays whole
    QCOMPARE(caja->font().pixelSize(), 8);
    QVERIFY2(caja->textoMostrado().endsWith(QChar(0x2026)), qPrintable(caja->textoMostrado()));
    QVERIFY2(seSale(caja).isEmpty(), qPrintable(seSale(caja)));
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    // Room again: the text grows back to its size, whole.
    caja->setGeometry(0, 0, 425, 121);
    QCOMPARE(caja->font().pixelSize(), 15);
    QCOMPARE(caja->textoMostrado(), largo);
    QVERIFY2(seSale(caja).isEmpty(), qPrintable(seSale(caja)));
}

void TestTemas::mismoMargenAAmbosLados_data() {
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<bool>("achicada");
    QTest::newRow("a su tamaño") << QSize(425, 121) << false;
    QTest::newRow("más pequeña") << QSize(300, 60) << true;
}

// A wrapped text keeps as far from the right border as it starts from the left one, at its
// size and drawn smaller: its box is inset alike on both sides, and no line's ink runs into
// the right margin.
void TestTemas::mismoMargenAAmbosLados() {
    QFETCH(QSize, tamano);
    QFETCH(bool, achicada);
    QWidget ventana;
    // VIII's judgement: in the reading, one of its lines ran to the border.
    auto* caja =
        new TStaticText(&ventana, QString::fromStdString(textoPara(vcartas().cartas[7], 2)),
                        ColorSistema::btnHighlight, fuente(15));
    caja->resize(tamano);
    const QImage imagen = caja->grab().toImage();
    QCOMPARE(caja->font().pixelSize() < 15, achicada);
    QCOMPARE(caja->textoMostrado(), caja->text());

    const int borde = caja->frameWidth();
    const QRect dentro = caja->rect().adjusted(borde, borde, -borde, -borde);
    const QRect texto = cajaDelTexto(*caja, caja->font());
    const int margen = texto.left() - dentro.left();
    QVERIFY(margen >= 3);
    QCOMPARE(dentro.right() - texto.right(), margen);

    const QRgb fondo = caja->palette().color(caja->backgroundRole()).rgb();
    // The border still runs round the whole box.
    const QPoint centro = caja->rect().center();
    for (const QPoint punto : {QPoint(0, centro.y()), QPoint(caja->width() - 1, centro.y()),
                               QPoint(centro.x(), 0), QPoint(centro.x(), caja->height() - 1)})
        QVERIFY(imagen.pixel(punto) != fondo);
    int izquierda = dentro.right(), derecha = dentro.left();
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (imagen.pixel(x, y) != fondo) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
    const QString medido = QStringLiteral("ink from %1 to %2 in %3..%4, margin %5")
                               .arg(izquierda)
                               .arg(derecha)
                               .arg(dentro.left())
                               .arg(dentro.right())
                               .arg(margen);
    // Ink may overhang a glyph's advance by a pixel, on either side.
    QVERIFY2(izquierda - dentro.left() >= margen - 1, qPrintable(medido));
    QVERIFY2(dentro.right() - derecha >= margen - 1, qPrintable(medido));
}

void TestTemas::filaDelDiarioLegible_data() {
    QTest::addColumn<QPalette>("paleta");
    // Windows' own theme, as its style hands it over: white on a pale blue.
    QPalette windows =
        paleta(QColor(0xf0, 0xf0, 0xf0), {{QPalette::Highlight, QColor(0xcc, 0xe8, 0xff)},
                                          {QPalette::HighlightedText, Qt::white}});
    windows.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xd9, 0xd9, 0xd9));
    QTest::newRow("Qt's default") << QApplication::palette();
    QTest::newRow("Breeze Dark") << breezeOscuro();
    QTest::newRow("white on pale blue") << windows;
    QTest::newRow("black, high contrast") << QPalette(QColor(Qt::black));
}

// The selected entry's text reads on its background, as painted, whether the list has the
// keyboard, the search has it, or another window is active.
void TestTemas::filaDelDiarioLegible() {
    QFETCH(QPalette, paleta);
    QApplication::setPalette(paleta);
    QTemporaryDir dir;
    Diario diario(std::filesystem::path(dir.path().toStdString()) / "diario.sqlite");
    for (int i = 0; i < 2; ++i) {
        Entrada e;
        e.fecha = 1797576240 + i;
        e.pregunta = "¿Qué me espera?";
        e.notas = "Unas notas";
        e.cartas = {0, 1, 2, 3, 4};
        QVERIFY(!diario.guardar(e));
    }
    TDiarioForm f(nullptr, diario);
    QVERIFY(f.cargar());
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QWidget otra;
    const auto medir = [&](const char* como) {
        f.lista->viewport()->update();
        for (const int fila : {0, 1}) {
            const double c = contrasteDeFila(f.lista, fila, DelegadoLectura::inicioLineas);
            QVERIFY2(c >= 4.5,
                     qPrintable(QStringLiteral("%1, row %2: %3:1").arg(como).arg(fila).arg(c)));
        }
    };
    f.lista->setFocus();
    QTRY_VERIFY(f.lista->hasFocus());
    medir("the list focused");
    f.buscar->setFocus();
    QTRY_VERIFY(f.buscar->hasFocus());
    medir("the search focused");
    otra.show();
    otra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&otra));
    medir("another window active");
}

VIRONDA_TEST_MAIN(TestTemas)
#include "tst_temas.moc"
