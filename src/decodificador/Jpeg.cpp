#include "Jpeg.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers

#include <jerror.h>
#include <jpeglib.h>

ErrorImagen::ErrorImagen(const QString& mensaje, const QString& libjpeg)
    : std::runtime_error(mensaje.toStdString()), detalle(libjpeg) {}

namespace {

// Far above any picture of ours. libjpeg itself accepts 65500 x 65500, so a header of a
// few bytes could otherwise ask for gigabytes.
constexpr unsigned ladoMaximo = 4096;
constexpr std::int64_t pixelesMaximos = std::int64_t(4096) * 2048;
constexpr qsizetype bytesMaximos = qsizetype(64) << 20;

constexpr int marcadorSof0 = 0xC0; // baseline DCT

// Four bytes per pixel in the order Format_RGB32 keeps them in memory. The X variants of
// libjpeg-turbo leave the fourth byte undefined, while Format_RGB32 needs it at 0xFF: the
// A variants set it, at the same cost.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE espacioSalida = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE espacioSalida = JCS_EXT_ARGB;
#endif

// libjpeg's error manager plus what a failed call leaves for the message.
struct Errores {
    jpeg_error_mgr base; // first, so that cinfo->err leads back here
    std::jmp_buf salto;
    int codigo; // libjpeg's message code of the fault, 0 if none
    bool aviso; // a corrupt-data warning rather than an error
    decltype(jpeg_error_mgr::msg_parm) parametros;
    char texto[JMSG_LENGTH_MAX];
    int marcadorSof; // frame marker reported by jpeg_read_header, -1 until seen
};

Errores& errores(j_common_ptr cinfo) {
    return *reinterpret_cast<Errores*>(cinfo->err);
}

// Replaces error_exit, which would end the process.
[[noreturn]] void salir(j_common_ptr cinfo) {
    Errores& e = errores(cinfo);
    e.codigo = e.base.msg_code;
    e.parametros = e.base.msg_parm;
    e.base.format_message(cinfo, e.texto);
    std::longjmp(e.salto, 1);
}

// Replaces emit_message. A corrupt-data warning is fatal: left alone, libjpeg would carry
// on and hand back a damaged picture. Of the trace messages only the frame marker matters:
// SOF0 and SOF1 look alike in every field of the decompressor.
void avisar(j_common_ptr cinfo, int nivel) {
    Errores& e = errores(cinfo);
    if (nivel < 0) {
        e.aviso = true;
        salir(cinfo);
    }
    if (e.base.msg_code == JTRC_SOF && e.marcadorSof < 0)
        e.marcadorSof = e.base.msg_parm.i[0];
}

void callar(j_common_ptr) {}

struct Lector {
    jpeg_decompress_struct cinfo{};
    Errores err{};
    bool variosBarridos = false;

    Lector() {
        cinfo.err = jpeg_std_error(&err.base);
        err.base.error_exit = salir;
        err.base.emit_message = avisar;
        err.base.output_message = callar;
        err.marcadorSof = -1;
    }
    ~Lector() { jpeg_destroy_decompress(&cinfo); } // safe in any state, even before creation
    Lector(const Lector&) = delete;
    Lector& operator=(const Lector&) = delete;
};

// The only frames libjpeg longjmps back into. They hold nothing with a destructor, so
// the jump skips no cleanup; each returns false when a libjpeg call failed.

bool leerCabecera(Lector& l, const unsigned char* datos, unsigned long tamano) noexcept {
    if (setjmp(l.err.salto))
        return false;
    jpeg_create_decompress(&l.cinfo);
    jpeg_mem_src(&l.cinfo, datos, tamano);
    jpeg_read_header(&l.cinfo, TRUE);
    l.variosBarridos = jpeg_has_multiple_scans(&l.cinfo);
    return true;
}

bool empezar(Lector& l) noexcept {
    if (setjmp(l.err.salto))
        return false;
    jpeg_start_decompress(&l.cinfo);
    return true;
}

bool leerFilas(Lector& l, unsigned char* bits, qsizetype bytesPorFila) noexcept {
    if (setjmp(l.err.salto))
        return false;
    while (l.cinfo.output_scanline < l.cinfo.output_height) {
        JSAMPROW fila = bits + qsizetype(l.cinfo.output_scanline) * bytesPorFila; // scanLine(y)
        if (jpeg_read_scanlines(&l.cinfo, &fila, 1) != 1)
            return false;
    }
    // Reads up to EOI: left-over entropy data only shows up here.
    jpeg_finish_decompress(&l.cinfo);
    return true;
}

QString fallo(const QString& nombre, const QString& motivo) {
    return QStringLiteral("No se puede leer la imagen «%1»: %2.").arg(nombre, motivo);
}

QString motivoDeLibjpeg(const Errores& e) {
    switch (e.codigo) {
    case JERR_NO_SOI:
        return QStringLiteral("no es un JPEG");
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF:
        return QStringLiteral("el archivo está cortado");
    case JERR_SOF_UNSUPPORTED: // lossless, hierarchical
        return QStringLiteral("no es un JPEG básico (marcador SOF%1)")
            .arg(e.parametros.i[0] - marcadorSof0);
    case JERR_BAD_PRECISION:
        return QStringLiteral("no es un JPEG básico (%1 bits por muestra)").arg(e.parametros.i[0]);
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return QStringLiteral("es demasiado grande");
    case JERR_OUT_OF_MEMORY:
        return QStringLiteral("no hay memoria suficiente");
    case JERR_NO_IMAGE:
        return QStringLiteral("no contiene ninguna imagen");
    }
    if (e.aviso)
        return QStringLiteral("los datos están dañados");
    return QStringLiteral("los datos no son válidos");
}

// The failure libjpeg reported, with its own words kept for the log.
ErrorImagen falloDeLibjpeg(const QString& nombre, const Errores& e) {
    return ErrorImagen(fallo(nombre, motivoDeLibjpeg(e)),
                       e.codigo != 0 || e.aviso ? QString::fromLatin1(e.texto) : QString());
}

// Empty when the header describes a picture we decode; otherwise why not.
QString motivoNoBasico(const Lector& l) {
    const jpeg_decompress_struct& c = l.cinfo;
    const auto noBasico = [](const QString& que) {
        return QStringLiteral("no es un JPEG básico (%1)").arg(que);
    };
    if (c.progressive_mode)
        return noBasico(QStringLiteral("progresivo"));
    if (c.arith_code)
        return noBasico(QStringLiteral("codificación aritmética"));
    if (c.data_precision != 8)
        return noBasico(QStringLiteral("%1 bits por muestra").arg(c.data_precision));
    if (l.err.marcadorSof != marcadorSof0)
        return noBasico(QStringLiteral("marcador SOF%1").arg(l.err.marcadorSof - marcadorSof0));
    if (l.variosBarridos)
        return noBasico(QStringLiteral("varios barridos"));
    if (c.num_components == 1)
        return QStringLiteral("está en escala de grises");
    if (c.num_components != 3)
        return QStringLiteral("tiene %1 componentes de color en lugar de 3").arg(c.num_components);
    if (c.jpeg_color_space != JCS_YCbCr && c.jpeg_color_space != JCS_RGB)
        return QStringLiteral("su espacio de color no es YCbCr ni RGB");
    return {};
}

// Reads the header into `l` and throws ErrorImagen unless it is a picture we decode.
void leerCabeceraBasica(Lector& l, QByteArrayView datos, const QString& nombre) {
    if (datos.isEmpty())
        throw ErrorImagen(fallo(nombre, QStringLiteral("el archivo está vacío")));
    if (datos.size() > bytesMaximos)
        throw ErrorImagen(fallo(nombre, QStringLiteral("es demasiado grande")));

    if (!leerCabecera(l, reinterpret_cast<const unsigned char*>(datos.data()),
                      static_cast<unsigned long>(datos.size())))
        throw falloDeLibjpeg(nombre, l.err);
    if (const QString motivo = motivoNoBasico(l); !motivo.isEmpty())
        throw ErrorImagen(fallo(nombre, motivo));

    const unsigned ancho = l.cinfo.image_width;
    const unsigned alto = l.cinfo.image_height;
    if (ancho > ladoMaximo || alto > ladoMaximo ||
        std::int64_t(ancho) * std::int64_t(alto) > pixelesMaximos)
        throw ErrorImagen(fallo(
            nombre, QStringLiteral("es demasiado grande (%1 × %2 píxeles)").arg(ancho).arg(alto)));
}

} // namespace

void comprobarJpeg(QByteArrayView datos, const QString& nombre) {
    Lector l;
    leerCabeceraBasica(l, datos, nombre);
}

QImage decodificarJpeg(QByteArrayView datos, const QString& nombre) {
    Lector l;
    leerCabeceraBasica(l, datos, nombre);
    const unsigned ancho = l.cinfo.image_width;
    const unsigned alto = l.cinfo.image_height;
    l.cinfo.out_color_space = espacioSalida;
    if (!empezar(l))
        throw falloDeLibjpeg(nombre, l.err);
    if (l.cinfo.output_width != ancho || l.cinfo.output_height != alto ||
        l.cinfo.output_components != 4)
        throw ErrorImagen(fallo(nombre, QStringLiteral("libjpeg no da el formato pedido")));

    QImage imagen(int(ancho), int(alto), QImage::Format_RGB32);
    if (imagen.isNull())
        throw ErrorImagen(fallo(nombre, QStringLiteral("no hay memoria suficiente")));
    if (!leerFilas(l, imagen.bits(), imagen.bytesPerLine()))
        throw falloDeLibjpeg(nombre, l.err);
    return imagen;
}
