#include "Busqueda.h"
#include "Diario.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#ifndef _WIN32
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(Problema)
Q_DECLARE_METATYPE(Motivo)

namespace fs = std::filesystem;

namespace {

std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void escribir(const fs::path& p, const std::string& datos) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << datos;
}

Entrada entrada(std::int64_t fecha, std::string pregunta, std::string notas = {},
                std::array<int, 5> cartas = {0, 1, 2, 3, 4}, Origen origen = Origen::aqui) {
    Entrada e;
    e.fecha = fecha;
    e.origen = origen;
    e.pregunta = std::move(pregunta);
    e.notas = std::move(notas);
    e.cartas = cartas;
    return e;
}

bool iguales(const Entrada& a, const Entrada& b) {
    return a.id == b.id && a.fecha == b.fecha && a.pregunta == b.pregunta && a.notas == b.notas &&
           a.cartas == b.cartas && a.origen == b.origen;
}

// Looks at the file with SQLite alone, as a user's own tools would: its integrity check's
// verdict and its version.
std::string chequeo(const fs::path& p, int* version = nullptr) {
    sqlite3* db = nullptr;
    std::string r = "no se abre";
    if (sqlite3_open_v2(p.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        r = sqlite3_step(st) == SQLITE_ROW
                ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                : sqlite3_errmsg(db);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
        if (version && sqlite3_step(st) == SQLITE_ROW)
            *version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

// Runs `sql` on the file with SQLite alone, as a user's own tools would.
void ejecutar(const fs::path& p, const std::string& sql) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(p.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    QVERIFY2(rc == SQLITE_OK, error);
    sqlite3_close(db);
}

// The table remade by hand without its constraints, as a user copying it would.
const std::string sinRestricciones =
    "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, fecha, pregunta, notas, a_favor,"
    " en_contra, juicio, sentencia, sintesis, origen DEFAULT 0); INSERT INTO t SELECT * FROM"
    " lecturas;"
    " DROP TABLE lecturas; ALTER TABLE t RENAME TO lecturas;"
    " CREATE INDEX lecturas_por_fecha ON lecturas (fecha);";
const std::string fila = "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra,"
                         " juicio, sentencia, sintesis) VALUES ";
const std::string filaConOrigen = "INSERT INTO lecturas (fecha, pregunta, notas, a_favor,"
                                  " en_contra, juicio, sentencia, sintesis, origen) VALUES ";

// The tests' hostile files, kept as the fuzz target's seeds when VIRONDA_SEMILLAS names a
// folder.
void semilla(const fs::path& archivo, const QString& nombre) {
    const QByteArray carpeta = qgetenv("VIRONDA_SEMILLAS");
    if (carpeta.isEmpty())
        return;
    fs::create_directories(carpeta.toStdString());
    QString n = nombre;
    n.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    fs::copy_file(archivo, fs::path(carpeta.toStdString()) / (n.toStdString() + ".sqlite"),
                  fs::copy_options::overwrite_existing);
}

#ifndef _WIN32
// Runs `trabajo` in a child process whose exit status is its result.
pid_t hijo(const std::function<int()>& trabajo) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(trabajo());
    return pid;
}

// The exit status of a child, or -signal if a signal ended it.
int esperar(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -WTERMSIG(estado);
}

// What a child reports it kept: the entry's id and its number in the child's run.
struct Guardada {
    std::int64_t id;
    std::int64_t n;
};

// In a child: keeps entries numbered 0, 1, 2... with `notas` until one fails or `cuantas`
// are kept, reporting each one kept on `fd`; the result is the reason it stopped.
int guardarEnBucle(const fs::path& ruta, const std::string& prefijo, int fd, int cuantas,
                   const std::string& notas = "unas notas") {
    Diario d(ruta);
    for (int n = 0; n < cuantas; ++n) {
        Entrada e = entrada(1700000000 + n, prefijo + std::to_string(n), notas,
                            {n % 22, (n + 1) % 22, (n + 2) % 22, (n + 3) % 22, (n + 4) % 22});
        if (const FalloDiario f = d.guardar(e))
            return static_cast<int>(f.problema) * 16 + static_cast<int>(f.escritura.motivo);
        const Guardada g{e.id, n};
        if (fd >= 0 && write(fd, &g, sizeof g) != sizeof g)
            return 240;
    }
    return 0;
}

std::vector<Guardada> leerInformes(int fd) {
    std::vector<Guardada> r;
    Guardada g;
    while (read(fd, &g, sizeof g) == sizeof g)
        r.push_back(g);
    return r;
}

// Every entry a child reported kept is in the file, as it was kept.
QString faltan(const fs::path& ruta, const std::string& prefijo,
               const std::vector<Guardada>& informes) {
    Diario d(ruta);
    std::vector<Entrada> todas;
    if (d.listar(todas))
        return "no se lista";
    std::map<std::int64_t, std::string> porId;
    for (const Entrada& e : todas)
        porId[e.id] = e.pregunta;
    for (const Guardada& g : informes)
        if (porId[g.id] != prefijo + std::to_string(g.n))
            return QString("falta la %1 (id %2)").arg(g.n).arg(g.id);
    return {};
}
#endif

} // namespace

class TestDiario : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void ruta_data();
    void ruta();
    void idaYVuelta();
    void guardarOtraVezCambiaSinCopiar();
    void leerPorPaginas();
    void buscar_data();
    void buscar();
    void desdeLaVersion1_data();
    void desdeLaVersion1();
    void archivoMasNuevoIntacto();
    void averiadoApartado_data();
    void averiadoApartado();
    void escrituraFallida_data();
    void escrituraFallida();
    void matadoMientrasGuarda();
    void dosProcesosALaVez();
    void archivosHostiles_data();
    void archivosHostiles();
    void averiadoEntreDosCopias();
    void movidoBajoUnaCopia();
    void escribibleOtraVez();

private:
    fs::path carpeta() const { return fs::path(dir->path().toStdString()); }
    fs::path archivo() const { return carpeta() / "vironda" / "diario.sqlite"; }
    std::unique_ptr<QTemporaryDir> dir; // a new one for each test
};

void TestDiario::ruta_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("XDG_DATA_HOME")
        << QByteArray("/datos") << QByteArray("/home/ana") << "/datos/vironda/diario.sqlite";
    QTest::newRow("sin XDG_DATA_HOME") << QByteArray() << QByteArray("/home/ana")
                                       << "/home/ana/.local/share/vironda/diario.sqlite";
    QTest::newRow("XDG_DATA_HOME relativo, que no vale")
        << QByteArray("datos") << QByteArray("/home/ana")
        << "/home/ana/.local/share/vironda/diario.sqlite";
}

void TestDiario::ruta() {
#ifdef _WIN32
    QSKIP("Windows' folder comes from the system");
#else
    QFETCH(QByteArray, xdg);
    QFETCH(QByteArray, home);
    QFETCH(QString, esperada);
    const QByteArray antesXdg = qgetenv("XDG_DATA_HOME"), antesHome = qgetenv("HOME");
    xdg.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdg);
    qputenv("HOME", home);
    const fs::path r = rutaDiario();
    qputenv("XDG_DATA_HOME", antesXdg);
    qputenv("HOME", antesHome);
    QCOMPARE(QString::fromStdString(r.string()), esperada);
#endif
}

void TestDiario::idaYVuelta() {
    const std::vector<Entrada> escritas = {
        entrada(1700000000, "", "", {0, 1, 2, 3, 4}),
        entrada(1700000500, "¿Volverá a mí el que se fue? Ñandú, pingüino, ÁÉÍÓÚ",
                "Primera línea\nsegunda con \"comillas\", 'apóstrofos', % y _ y \\ y 🌙\t",
                {21, 20, 19, 18, 17}),
        entrada(1700000500, "Misma hora, guardada después", std::string(5000, 'x'),
                {11, 0, 21, 7, 13}, Origen::tusCartas),
    };
    {
        Diario d(archivo());
        QVERIFY(!fs::exists(archivo())); // opened at the first use, not before
        for (Entrada e : escritas) {
            QVERIFY(!d.guardar(e));
            QVERIFY(e.id > 0);
        }
    }
    Diario d(archivo());
    std::vector<Entrada> leidas;
    QVERIFY(!d.listar(leidas));
    QCOMPARE(leidas.size(), escritas.size());
    // Newest first; of two at the same time, the one kept last.
    const std::vector<int> orden = {2, 1, 0};
    for (std::size_t i = 0; i < leidas.size(); ++i) {
        Entrada esperada = escritas[std::size_t(orden[i])];
        esperada.id = leidas[i].id;
        // A list gives the start of long notes; the entry read gives them whole.
        QCOMPARE(leidas[i].recortada, esperada.notas.size() > largoEnLista);
        if (leidas[i].recortada) {
            QCOMPARE(leidas[i].notas, esperada.notas.substr(0, largoEnLista));
            QVERIFY(!d.leer(leidas[i].id, leidas[i]));
            QVERIFY(!leidas[i].recortada);
        }
        QVERIFY2(iguales(leidas[i], esperada), leidas[i].pregunta.c_str());
    }
    QVERIFY(leidas[0].id > leidas[1].id && leidas[1].id > leidas[2].id);

    int version = 0;
    QCOMPARE(chequeo(archivo(), &version), std::string("ok"));
    QCOMPARE(version, versionDiario);
    QVERIFY(!d.tomarApartado());
#ifndef _WIN32
    // Private to its owner, whatever the umask.
    struct stat st {};
    QCOMPARE(stat(archivo().parent_path().c_str(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
    for (const char* sufijo : {"", "-wal", "-shm"}) {
        const fs::path p = archivo().string() + sufijo;
        QVERIFY2(stat(p.c_str(), &st) == 0, p.c_str());
        QCOMPARE(st.st_mode & 0777, 0600u);
    }
#endif
}

// Read a page at a time from the last entry read, as the journal's window reads a long
// journal: the same entries in the same order as read whole, none missed or repeated, even
// among entries of the same second.
void TestDiario::leerPorPaginas() {
    Diario d(archivo());
    for (int i = 0; i < 25; ++i) {
        Entrada e = entrada(1700000000 + (i / 4) * 60, "", "", {4 + i % 18, 0, 1, 2, 3});
        QVERIFY(!d.guardar(e));
    }
    std::vector<Entrada> todas, pagina, porPaginas;
    QVERIFY(!d.listar(todas));
    for (const std::size_t tamano : {1, 3, 4, 7, 100}) {
        porPaginas.clear();
        const Entrada* despues = nullptr;
        Entrada ultima;
        do {
            QVERIFY(!d.listar(pagina, tamano, despues));
            QVERIFY(pagina.size() <= tamano);
            porPaginas.insert(porPaginas.end(), pagina.begin(), pagina.end());
            if (!pagina.empty()) {
                ultima = pagina.back();
                despues = &ultima;
            }
        } while (pagina.size() == tamano);
        QCOMPARE(porPaginas.size(), todas.size());
        for (std::size_t i = 0; i < todas.size(); ++i)
            QCOMPARE(porPaginas[i].id, todas[i].id);
    }
}

void TestDiario::guardarOtraVezCambiaSinCopiar() {
    Diario d(archivo());
    Entrada a = entrada(1700000000, "Primera"), b = entrada(1700000100, "Segunda");
    QVERIFY(!d.guardar(a));
    QVERIFY(!d.guardar(b));
    const std::int64_t idA = a.id;
    a.pregunta = "Primera, corregida";
    a.notas = "Con notas";
    QVERIFY(!d.guardar(a));
    QCOMPARE(a.id, idA);
    std::vector<Entrada> todas;
    QVERIFY(!d.listar(todas));
    QCOMPARE(todas.size(), std::size_t(2));
    QVERIFY(iguales(todas[1], a));

    // Deleted from the journal meanwhile: kept again, under a new id never given before.
    QVERIFY(!d.borrar(a.id));
    QVERIFY(!d.listar(todas));
    QCOMPARE(todas.size(), std::size_t(1));
    QVERIFY(!d.guardar(a));
    QVERIFY(a.id > b.id);
    QVERIFY(!d.listar(todas));
    QCOMPARE(todas.size(), std::size_t(2));

    // An id of another journal (the old one, set aside) edits nothing here.
    Entrada ajena = entrada(1600000000, "De otro diario", "", {5, 6, 7, 8, 9});
    ajena.id = b.id;
    QVERIFY(!d.guardar(ajena));
    QVERIFY(ajena.id != b.id);
    QVERIFY(!d.listar(todas));
    QCOMPARE(todas.size(), std::size_t(3));
    QCOMPARE(todas[0].pregunta, std::string("Segunda"));
}

void TestDiario::buscar_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("halladas");
    // The journal: questions, notes and cards (card 16 is "XVII - La Estrella", 8 is
    // "IX - El Hermitaño", 15 is "XVI - La Torre").
    QTest::newRow("todo") << "" << QStringList{"Viaje", "Amor", "Trabajo"};
    QTest::newRow("pregunta, otra caja") << "VIAJE" << QStringList{"Viaje"};
    QTest::newRow("pregunta o carta") << "amor" << QStringList{"Viaje", "Amor"}; // EnAMORados
    QTest::newRow("notas, sin tilde") << "cancion" << QStringList{"Amor"};
    QTest::newRow("notas, con tilde de más") << "CANCIÓN" << QStringList{"Amor"};
    QTest::newRow("carta") << "estrella" << QStringList{"Viaje", "Trabajo"};
    QTest::newRow("carta, sin eñe ni hache") << "ermitano" << QStringList{"Amor"};
    QTest::newRow("carta y pregunta") << "torre  trabajo" << QStringList{"Trabajo"};
    QTest::newRow("ninguna") << "dragón" << QStringList{};
    QTest::newRow("comodines de SQL, literales") << "100%" << QStringList{"Viaje"};
    QTest::newRow("hecha con tus cartas") << "Tus CARTAS" << QStringList{"Amor"};
    QTest::newRow("con tus cartas, y una carta") << "tús cartas torre" << QStringList{};
}

void TestDiario::buscar() {
    QFETCH(QString, texto);
    QFETCH(QStringList, halladas);
    Diario d(archivo());
    for (Entrada e :
         {entrada(100, "Trabajo", "Me irá bien", {16, 15, 0, 1, 2}),
          entrada(200, "Amor", "Una canción de cuna", {8, 0, 1, 2, 3}, Origen::tusCartas),
          entrada(300, "Viaje", "Seguro al 100%", {3, 4, 5, 6, 16})})
        QVERIFY(!d.guardar(e));
    std::vector<Entrada> r;
    QVERIFY(!::buscar(d, texto.toStdString(), r));
    QStringList preguntas;
    for (const Entrada& e : r)
        preguntas << QString::fromStdString(e.pregunta);
    QCOMPARE(preguntas, halladas);
}

void TestDiario::desdeLaVersion1_data() {
    QTest::addColumn<bool>("averiado");
    QTest::newRow("sano: migrado") << false;
    QTest::newRow("la cabecera a ceros: apartado, sus lecturas salvadas") << true;
}

// A journal kept by the first version of the program: every reading still there, drawn here,
// and a bad row still listed as unreadable, whether it is migrated or, damaged, set aside.
void TestDiario::desdeLaVersion1() {
    QFETCH(bool, averiado);
    fs::create_directories(archivo().parent_path());
    ejecutar(archivo(),
             "CREATE TABLE lecturas ("
             " id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " fecha INTEGER NOT NULL,"
             " pregunta TEXT NOT NULL,"
             " notas TEXT NOT NULL,"
             " a_favor INTEGER NOT NULL CHECK (a_favor BETWEEN 0 AND 21),"
             " en_contra INTEGER NOT NULL CHECK (en_contra BETWEEN 0 AND 21),"
             " juicio INTEGER NOT NULL CHECK (juicio BETWEEN 0 AND 21),"
             " sentencia INTEGER NOT NULL CHECK (sentencia BETWEEN 0 AND 21),"
             " sintesis INTEGER NOT NULL CHECK (sintesis BETWEEN 0 AND 21));"
             "CREATE INDEX lecturas_por_fecha ON lecturas (fecha);"
             "PRAGMA application_id = 1449751150; PRAGMA user_version = 1;" +
                 fila +
                 "(1700000000, 'una', '', 0, 1, 2, 3, 4), (1700000100, 'dos', 'notas', 5, 6, 7, 8,"
                 " 9), (1700000200, 'tres', '', 21, 20, 19, 18, 17);"
                 "PRAGMA ignore_check_constraints = 1;" +
                 fila + "(1700000300, 'mala', '', 22, 1, 2, 3, 4)");
    if (averiado) {
        std::string datos = leer(archivo());
        datos.replace(0, 100, 100, '\0');
        escribir(archivo(), datos);
    }
    Diario d(archivo());
    std::vector<Entrada> todas;
    QVERIFY(!d.listar(todas));
    const std::optional<Diario::Apartado> apartado = d.tomarApartado();
    QCOMPARE(bool(apartado), averiado);
    if (apartado)
        QCOMPARE(apartado->rescatadas, std::size_t(3));
    QStringList preguntas;
    for (const Entrada& e : todas) {
        preguntas << QString::fromStdString(e.pregunta) + (e.legible ? "" : " (ilegible)");
        QCOMPARE(e.origen, Origen::aqui);
    }
    QCOMPARE(preguntas, averiado ? QStringList({"tres", "dos", "una"})
                                 : QStringList({"mala (ilegible)", "tres", "dos", "una"}));
    QCOMPARE(todas[averiado ? 1 : 2].notas, std::string("notas"));
    Entrada nueva = entrada(1700000400, "con las mías", "", {0, 1, 2, 3, 4}, Origen::tusCartas);
    QVERIFY(!d.guardar(nueva));
    Entrada leida;
    QVERIFY(!d.leer(nueva.id, leida));
    QVERIFY(iguales(leida, nueva));
    for (const Entrada& e : todas) // the bad row, which the integrity check would name
        if (!e.legible)
            QVERIFY(!d.borrar(e.id));
    int version = 0;
    QCOMPARE(chequeo(archivo(), &version), std::string("ok"));
    QCOMPARE(version, versionDiario);
}

void TestDiario::archivoMasNuevoIntacto() {
    fs::create_directories(archivo().parent_path());
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(archivo().string().c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE lecturas (id INTEGER PRIMARY KEY, otra_cosa BLOB);"
                            "INSERT INTO lecturas VALUES (1, x'00ff');"
                            "PRAGMA user_version = " +
                            std::to_string(versionDiario + 1);
    QCOMPARE(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string antes = leer(archivo());

    Diario d(archivo());
    std::vector<Entrada> todas;
    Entrada e = entrada(1700000000, "Nueva");
    QCOMPARE(d.listar(todas).problema, Problema::masNuevo);
    QCOMPARE(d.guardar(e).problema, Problema::masNuevo);
    QCOMPARE(e.id, std::int64_t(0));
    QVERIFY(!d.tomarApartado());
    QVERIFY(leer(archivo()) == antes);
    QCOMPARE(std::distance(fs::directory_iterator(archivo().parent_path()), {}), std::ptrdiff_t(1));
}

void TestDiario::averiadoApartado_data() {
    QTest::addColumn<int>("dano");
    QTest::newRow("no es una base de datos") << 0;
    QTest::newRow("una página machacada") << 1;
    QTest::newRow("cortado a la mitad") << 2;
}

void TestDiario::averiadoApartado() {
    QFETCH(int, dano);
    // Damages the journal: each time a different file, and each one is kept aside.
    const auto averiar = [&](int vuelta) {
        if (dano == 0) {
            fs::create_directories(archivo().parent_path());
            escribir(archivo(), "Esto no es un diario " + std::to_string(vuelta) + "\n");
            return;
        }
        {
            Diario d(archivo());
            for (int i = 0; i < 40; ++i) {
                Entrada e = entrada(1700000000 + i, "Pregunta " + std::to_string(vuelta),
                                    std::string(300, 'n'));
                QVERIFY(!d.guardar(e));
            }
        }
        std::string datos = leer(archivo());
        QVERIFY(datos.size() >= 4 * 4096);
        if (dano == 1) // every page but the first one's header
            for (std::size_t pagina = 4096; pagina < datos.size(); pagina += 4096)
                datos.replace(pagina, 8, 8, '\x5a');
        else
            datos.resize(datos.size() / 2);
        escribir(archivo(), datos);
    };

    std::vector<std::pair<fs::path, std::string>> apartados;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        averiar(vuelta);
        const std::string averiado = leer(archivo());
        {
            Diario d(archivo());
            Entrada e = entrada(1700001000, "La primera del diario nuevo");
            QVERIFY(!d.guardar(e));
            const std::optional<Diario::Apartado> a = d.tomarApartado();
            QVERIFY(a);
            QVERIFY(!d.tomarApartado()); // said once
            const std::optional<fs::path> apartado = a->archivo;
            QCOMPARE(apartado->parent_path(), archivo().parent_path());
            QVERIFY2(apartado->filename().string().starts_with("diario.averiado-"),
                     apartado->string().c_str());
            QVERIFY(leer(*apartado) == averiado);
            apartados.emplace_back(*apartado, averiado);
            std::vector<Entrada> todas;
            QVERIFY(!d.listar(todas));
            QCOMPARE(todas.size(), std::size_t(1));
            QCOMPARE(todas[0].pregunta, e.pregunta);
        }
        fs::remove(archivo());
    }
    // The second did not take the first one's place, even within the same second.
    QVERIFY(apartados[0].first != apartados[1].first);
    for (const auto& [p, datos] : apartados)
        QVERIFY(leer(p) == datos);
}

void TestDiario::escrituraFallida_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<Problema>("problema");
    QTest::addColumn<Motivo>("motivo"); // escritura's, when the system refused
    QTest::newRow("la carpeta no se puede crear")
        << 0 << Problema::sinCarpeta << Motivo::rutaNoEsCarpeta;
    QTest::newRow("archivo de solo lectura") << 1 << Problema::soloLectura << Motivo::otro;
    QTest::newRow("disco lleno (límite de tamaño)")
        << 2 << Problema::noSeEscribe << Motivo::demasiadoGrande;
}

// Each in a child process, which can drop root's rights and have a file size limit.
void TestDiario::escrituraFallida() {
#ifdef _WIN32
    QSKIP("POSIX processes and limits");
#else
    QFETCH(int, caso);
    QFETCH(Problema, problema);
    QFETCH(Motivo, motivo);
    fs::path ruta = archivo();
    const int previas = caso == 0 ? 0 : 3;
    if (caso == 0) {
        escribir(carpeta() / "un-archivo", "x");
        ruta = carpeta() / "un-archivo/vironda/diario.sqlite";
    } else {
        QCOMPARE(guardarEnBucle(ruta, "previa ", -1, previas), 0);
    }
    int tubo[2];
    QCOMPARE(pipe(tubo), 0);
    const pid_t pid = hijo([&] {
        close(tubo[0]);
        if (caso == 1) {
            chmod(ruta.c_str(), 0444);
            // Root writes anyway: the child becomes nobody, as a user would be.
            if (geteuid() == 0) {
                chmod(carpeta().c_str(), 0755);
                for (const fs::path& p : {ruta.parent_path(), ruta})
                    if (chown(p.c_str(), 65534, 65534) != 0)
                        return 241;
                for (const char* s : {"-wal", "-shm"}) // gone when it was closed
                    if (chown((ruta.string() + s).c_str(), 65534, 65534) != 0 && errno != ENOENT)
                        return 241;
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    return 242;
            }
        } else if (caso == 2) {
            // A full disk, as the file size limit gives it: the write fails, nothing ends.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 256 * 1024;
            setrlimit(RLIMIT_FSIZE, &limite);
        }
        const int r = guardarEnBucle(ruta, "nueva ", tubo[1], 10000, std::string(4000, 'n'));
        // What cannot be written can still be read.
        std::vector<Entrada> todas;
        if (caso == 1 && (Diario(ruta).listar(todas) || todas.size() != std::size_t(previas)))
            return 243;
        return r;
    });
    close(tubo[1]);
    const std::vector<Guardada> informes = leerInformes(tubo[0]);
    close(tubo[0]);
    QCOMPARE(esperar(pid), static_cast<int>(problema) * 16 + static_cast<int>(motivo));
    if (caso == 0) {
        QVERIFY(!fs::exists(ruta.parent_path()));
        return;
    }
    if (caso == 1)
        QVERIFY(informes.empty());
    else
        QVERIFY(informes.size() > 5);
    // The journal as it was: the ones before and the ones reported kept, and nothing else.
    QCOMPARE(chequeo(ruta), std::string("ok"));
    QCOMPARE(faltan(ruta, "nueva ", informes), QString());
    std::vector<Entrada> todas;
    QVERIFY(!Diario(ruta).listar(todas));
    QCOMPARE(todas.size(), std::size_t(previas) + informes.size());
#endif
}

// Killed at random moments while it keeps reading after reading: the file passes its check
// every time, and every reading reported kept is in it.
void TestDiario::matadoMientrasGuarda() {
#ifdef _WIN32
    QSKIP("POSIX signals");
#else
    std::size_t total = 0;
    for (int ronda = 0; ronda < 15; ++ronda) {
        const std::string prefijo = "ronda " + std::to_string(ronda) + ", nº ";
        int tubo[2];
        QCOMPARE(pipe(tubo), 0);
        const pid_t pid = hijo([&] {
            close(tubo[0]);
            return guardarEnBucle(archivo(), prefijo, tubo[1], 100000);
        });
        close(tubo[1]);
        // Any moment: while opening, creating, migrating, or in the middle of a commit.
        const long ns = QRandomGenerator::global()->bounded(60'000'000);
        const timespec espera{0, ns};
        nanosleep(&espera, nullptr);
        kill(pid, SIGKILL);
        QCOMPARE(esperar(pid), -SIGKILL);
        const std::vector<Guardada> informes = leerInformes(tubo[0]);
        close(tubo[0]);
        if (!fs::exists(archivo()))
            continue;
        QCOMPARE(chequeo(archivo()), std::string("ok"));
        QCOMPARE(faltan(archivo(), prefijo, informes), QString());
        total += informes.size();
    }
    qInfo("%zu lecturas guardadas entre muertes", total);
#endif
}

void TestDiario::dosProcesosALaVez() {
#ifdef _WIN32
    QSKIP("POSIX processes");
#else
    const int cuantas = 500;
    const pid_t a = hijo([&] { return guardarEnBucle(archivo(), "a ", -1, cuantas); });
    const pid_t b = hijo([&] { return guardarEnBucle(archivo(), "b ", -1, cuantas); });
    QCOMPARE(esperar(a), 0);
    QCOMPARE(esperar(b), 0);
    std::vector<Entrada> todas;
    QVERIFY(!Diario(archivo()).listar(todas));
    QCOMPARE(todas.size(), std::size_t(2 * cuantas));
    std::set<std::string> preguntas;
    for (const Entrada& e : todas)
        preguntas.insert(e.pregunta);
    for (int n = 0; n < cuantas; ++n)
        QVERIFY(preguntas.count("a " + std::to_string(n)) &&
                preguntas.count("b " + std::to_string(n)));
    QCOMPARE(chequeo(archivo()), std::string("ok"));
#endif
}

void TestDiario::archivosHostiles_data() {
    QTest::addColumn<std::string>("sql");   // run on a journal of four good readings
    QTest::addColumn<int>("dano");          // 1: its header zeroed, 2: a page of it zeroed
    QTest::addColumn<Problema>("problema"); // when listed
    QTest::addColumn<int>("legibles");      // readings listed
    QTest::addColumn<int>("ilegibles");     // entries listed as unreadable
    QTest::addColumn<int>("rescatadas");    // -1: the file stays where it is
    const std::string conCheck = "PRAGMA ignore_check_constraints = 1; " + fila;
    QTest::newRow("una carta 22, que el CHECK no deja")
        << conCheck + "(1700000900, 'mal', '', 22, 1, 2, 3, 4)" << 0 << Problema::ninguno << 4 << 1
        << -1;
    QTest::newRow("una carta -1, sin CHECK")
        << sinRestricciones + fila + "(1700000900, 'mal', '', -1, 1, 2, 3, 4)" << 0
        << Problema::ninguno << 4 << 1 << -1;
    QTest::newRow("cinco cartas iguales, que ningún CHECK prohíbe")
        << fila + "(1700000900, 'mal', '', 3, 3, 3, 3, 3)" << 0 << Problema::ninguno << 4 << 1
        << -1;
    QTest::newRow("NULL, texto y un real en las cartas, sin NOT NULL")
        << sinRestricciones + fila + "(1700000900, NULL, NULL, NULL, 'dos', 2.5, 3, 4)" << 0
        << Problema::ninguno << 4 << 1 << -1;
    QTest::newRow("un origen que no es ninguno, y NULL y texto sin NOT NULL")
        << filaConOrigen + "(1700000900, 'mal', '', 0, 1, 2, 3, 4, 2); " + sinRestricciones +
               filaConOrigen +
               "(1700000901, 'mal', '', 0, 1, 2, 3, 4, NULL), "
               "(1700000902, 'mal', '', 0, 1, 2, 3, 4, 'tus cartas')"
        << 0 << Problema::ninguno << 4 << 3 << -1;
    QTest::newRow("fechas en los extremos de 64 bits")
        << sinRestricciones + fila + "(9223372036854775807, 'mal', '', 0, 1, 2, 3, 4), " +
               "(-9223372036854775808, 'mal', '', 0, 1, 2, 3, 4), ('ayer', 'mal', '', 0, 1, 2, 3, "
               "4)"
        << 0 << Problema::ninguno << 4 << 3 << -1;
    QTest::newRow("texto que no es UTF-8, que se lee y no se toca")
        << fila + "(1700000900, CAST(x'c328ff' AS TEXT), CAST(x'ed' AS TEXT), 0, 1, 2, 3, 4)" << 0
        << Problema::ninguno << 5 << 0 << -1;
    QTest::newRow("texto que no es UTF-8, que al mostrarse pasaría del corte de la lista")
        << fila + "(1700000900, 'larga', CAST(replace(hex(zeroblob(1500)), '0', x'ff') AS TEXT), "
                  "0, 1, 2, 3, 4)"
        << 0 << Problema::ninguno << 5 << 0 << -1;
    QTest::newRow("user_version -1")
        << std::string("PRAGMA user_version = -1") << 0 << Problema::versionRara << 0 << 0 << -1;
    QTest::newRow("user_version -100000000") << std::string("PRAGMA user_version = -100000000") << 0
                                             << Problema::versionRara << 0 << 0 << -1;
    QTest::newRow("de otro programa, con su id")
        << std::string("DROP TABLE lecturas; CREATE TABLE facturas (n); PRAGMA application_id = "
                       "1234")
        << 0 << Problema::ajeno << 0 << 0 << -1;
    QTest::newRow("de otro programa, sin id ni versión")
        << std::string("DROP TABLE lecturas; CREATE TABLE facturas (n); PRAGMA application_id = "
                       "0; PRAGMA user_version = 0")
        << 0 << Problema::ajeno << 0 << 0 << -1;
    QTest::newRow("la cabecera a ceros: apartado, sus lecturas salvadas")
        << std::string() << 1 << Problema::ninguno << 4 << 0 << 4;
    QTest::newRow("una página a ceros: apartado, lo que se lee salvado")
        << std::string() << 2 << Problema::ninguno << 3 << 0 << 3;
}

// What a journal file made or mended by hand gives: the good readings still there, the bad
// rows listed as unreadable and deletable, a file of another version or program untouched, and
// a damaged file set aside with what can still be read of it.
void TestDiario::archivosHostiles() {
    QFETCH(std::string, sql);
    QFETCH(int, dano);
    QFETCH(Problema, problema);
    QFETCH(int, legibles);
    QFETCH(int, ilegibles);
    QFETCH(int, rescatadas);
    {
        Diario d(archivo());
        for (int i = 0; i < 4; ++i) {
            // Long notes: a page of the table for each reading.
            Entrada e = entrada(1700000000 + i, "buena " + std::to_string(i),
                                std::string(dano == 2 ? 3000 : 10, 'n'), {i, 5, 6, 7, 8});
            QVERIFY(!d.guardar(e));
        }
    }
    if (!sql.empty())
        ejecutar(archivo(), sql);
    if (dano) {
        std::string datos = leer(archivo());
        QVERIFY(datos.size() >= (dano == 2 ? 6 : 3) * 4096);
        if (dano == 1)
            datos.replace(0, 100, 100, '\0');
        else
            datos.replace(5 * 4096, 4096, 4096, '\0'); // a leaf of the table
        escribir(archivo(), datos);
    }
    semilla(archivo(), QTest::currentDataTag());
    const std::string antes = leer(archivo());

    Diario d(archivo());
    std::vector<Entrada> todas;
    QCOMPARE(d.listar(todas).problema, problema);
    if (problema != Problema::ninguno) {
        // Not a byte changed, not even its journal mode; nothing beside it.
        QVERIFY(leer(archivo()) == antes);
        Entrada e = entrada(1700001000, "nueva");
        QCOMPARE(d.guardar(e).problema, problema);
        QVERIFY(leer(archivo()) == antes);
        QCOMPARE(std::distance(fs::directory_iterator(archivo().parent_path()), {}),
                 std::ptrdiff_t(1));
        return;
    }
    const std::optional<Diario::Apartado> apartado = d.tomarApartado();
    QCOMPARE(apartado ? int(apartado->rescatadas) : -1, rescatadas);
    int malas = 0;
    std::multiset<std::string> buenas;
    for (const Entrada& e : todas) {
        // A list never gives more than its cut, U+FFFD in place of bad bytes included.
        QVERIFY(e.pregunta.size() <= largoEnLista && e.notas.size() <= largoEnLista);
        Entrada entera;
        QVERIFY(!d.leer(e.id, entera));
        QCOMPARE(entera.legible, e.legible);
        if (!e.legible) {
            ++malas;
            // What the windows may show, and never keep.
            for (int c : e.cartas)
                QVERIFY(c >= -1 && c <= 21);
            QVERIFY(fechaValida(e.fecha));
            Entrada copia = e;
            QCOMPARE(d.guardar(copia).problema, Problema::ilegible);
        } else {
            QVERIFY(cartasValidas(e.cartas));
            buenas.insert(QString::fromStdString(e.pregunta).toStdString());
        }
    }
    QCOMPARE(malas, ilegibles);
    QCOMPARE(int(buenas.size()), legibles);
    // The good readings, whatever happened beside them.
    if (!apartado || rescatadas == 4)
        for (int i = 0; i < 4; ++i)
            QVERIFY(buenas.count("buena " + std::to_string(i)));
    if (apartado) {
        QVERIFY(leer(apartado->archivo) == antes); // set aside as it was
        return;
    }
    if (sql.find("x'c328ff'") != std::string::npos) {
        // Shown with U+FFFD, left as it is in the file.
        QCOMPARE(todas[0].pregunta, std::string("\xef\xbf\xbd(\xef\xbf\xbd"));
        QCOMPARE(todas[0].notas, std::string("\xef\xbf\xbd"));
        Entrada e = todas[0];
        e.notas = "cambiadas";
        QVERIFY(!d.guardar(e));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(archivo().string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT hex(pregunta) FROM lecturas WHERE id = ?", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, e.id);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        QCOMPARE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                 std::string("C328FF"));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Deleted, and the rest as before.
    for (const Entrada& e : todas)
        if (!e.legible)
            QVERIFY(!d.borrar(e.id));
    QVERIFY(!d.listar(todas));
    QCOMPARE(todas.size(), buenas.size());
    QCOMPARE(chequeo(archivo()), std::string("ok"));
}

// The second copy finds the file damaged while the first has it open: it sets nothing aside
// under it, and every reading the first copy says it kept is in the journal in use.
void TestDiario::averiadoEntreDosCopias() {
#ifdef _WIN32
    QSKIP("POSIX processes");
#else
    QCOMPARE(guardarEnBucle(archivo(), "previa ", -1, 2), 0);
    int ida[2], vuelta[2];
    QCOMPARE(pipe(ida), 0);
    QCOMPARE(pipe(vuelta), 0);
    const pid_t a = hijo([&] {
        close(ida[1]);
        close(vuelta[0]);
        Diario d(archivo());
        std::vector<Entrada> todas;
        if (d.listar(todas) || todas.size() != 2)
            return 250;
        char c = 'a';
        if (write(vuelta[1], &c, 1) != 1 || read(ida[0], &c, 1) != 1)
            return 251;
        for (int n = 0; n < 2; ++n) {
            Entrada e = entrada(1700000100 + n, "de A " + std::to_string(n));
            FalloDiario f = d.guardar(e);
            if (f.problema == Problema::averiado) // as the windows do: once more
                f = d.guardar(e);
            if (f)
                return 100 + int(f.problema);
            const Guardada g{e.id, n};
            if (write(vuelta[1], &g, sizeof g) != sizeof g)
                return 252;
        }
        return 0;
    });
    close(ida[0]);
    close(vuelta[1]);
    char c = 0;
    QCOMPARE(read(vuelta[0], &c, 1), ssize_t(1));
    // Damaged under the first copy, which has it open.
    std::string datos = leer(archivo());
    datos.replace(0, 100, 100, '\0');
    std::fstream(archivo(), std::ios::in | std::ios::out | std::ios::binary)
        .write(datos.data(), 100);
    {
        Diario b(archivo());
        std::vector<Entrada> todas;
        QCOMPARE(b.listar(todas).problema, Problema::averiadoEnUso);
        QVERIFY(!b.tomarApartado());
    }
    QCOMPARE(std::distance(fs::directory_iterator(archivo().parent_path()), {}) >= 1, true);
    QCOMPARE(write(ida[1], "y", 1), ssize_t(1));
    close(ida[1]);
    const std::vector<Guardada> informes = leerInformes(vuelta[0]);
    close(vuelta[0]);
    QCOMPARE(esperar(a), 0);
    QCOMPARE(informes.size(), std::size_t(2));
    // The first copy gone, the journal in use has them all.
    QCOMPARE(faltan(archivo(), "de A ", informes), QString());
    std::vector<Entrada> todas;
    Diario d(archivo());
    QVERIFY(!d.listar(todas));
    std::set<std::string> preguntas;
    for (const Entrada& e : todas)
        preguntas.insert(e.pregunta);
    QVERIFY(preguntas.count("previa 0") && preguntas.count("previa 1"));
    QCOMPARE(chequeo(archivo()), std::string("ok"));
#endif
}

// Moved away under an open journal, as a user or a restore would: the next reading goes to
// the journal at the path, not to the file moved. Windows refuses to move a file SQLite has
// open: the journal stays where it is and takes the next reading.
void TestDiario::movidoBajoUnaCopia() {
    Diario d(archivo());
    Entrada e = entrada(1700000000, "antes");
    QVERIFY(!d.guardar(e));
    const fs::path otro = carpeta() / "movido.sqlite";
#ifdef _WIN32
    for (const char* sufijo : {"", "-wal", "-shm"}) {
        std::error_code ec;
        fs::rename(archivo().string() + sufijo, otro.string() + sufijo, ec);
        QVERIFY2(ec && !fs::exists(otro.string() + sufijo), sufijo);
    }
#else
    for (const char* sufijo : {"", "-wal", "-shm"})
        if (fs::exists(archivo().string() + sufijo))
            fs::rename(archivo().string() + sufijo, otro.string() + sufijo);
#endif
    Entrada f = entrada(1700000100, "después");
    QVERIFY(!d.guardar(f));
    std::vector<Entrada> todas;
    QVERIFY(!d.listar(todas));
#ifdef _WIN32
    QCOMPARE(todas.size(), std::size_t(2));
    QCOMPARE(todas[0].pregunta, std::string("después"));
#else
    QCOMPARE(todas.size(), std::size_t(1));
    QCOMPARE(todas[0].pregunta, std::string("después"));
    QVERIFY(!Diario(otro).listar(todas));
    QCOMPARE(todas.size(), std::size_t(1));
    QCOMPARE(todas[0].pregunta, std::string("antes"));
#endif
}

// Made read-only, opened (SQLite makes its side files with the file's mode then), and made
// writable again: it is written to.
void TestDiario::escribibleOtraVez() {
#ifdef _WIN32
    QSKIP("POSIX modes");
#else
    QCOMPARE(guardarEnBucle(archivo(), "previa ", -1, 2), 0);
    const pid_t pid = hijo([&] {
        // Root writes anyway: the child becomes nobody, as a user would be.
        if (geteuid() == 0) {
            chmod(carpeta().c_str(), 0755);
            for (const fs::path& p : {archivo().parent_path(), archivo()})
                if (chown(p.c_str(), 65534, 65534) != 0)
                    return 241;
            if (setgid(65534) != 0 || setuid(65534) != 0)
                return 242;
        }
        chmod(archivo().c_str(), 0400);
        {
            Diario d(archivo());
            std::vector<Entrada> todas;
            Entrada e = entrada(1700000500, "no");
            if (d.listar(todas) || todas.size() != 2 ||
                d.guardar(e).problema != Problema::soloLectura)
                return 243;
        }
        chmod(archivo().c_str(), 0600);
        Diario d(archivo());
        Entrada e = entrada(1700000600, "sí");
        return d.guardar(e) ? 244 : 0;
    });
    QCOMPARE(esperar(pid), 0);
    std::vector<Entrada> todas;
    QVERIFY(!Diario(archivo()).listar(todas));
    QCOMPARE(todas.size(), std::size_t(3));
#endif
}

QTEST_GUILESS_MAIN(TestDiario)
#include "tst_diario.moc"
