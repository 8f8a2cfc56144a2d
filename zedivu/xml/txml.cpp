#include "txml.h"

#include "clavesarchivo.h"
#include "connection.h"
#include "dataset.h"
#include "chileantext.h"
#include "field.h"
#include "spanishcollation.h"
#include "util_bbdd.h"
#include "util_texto.h"
#include "variants.h"
#include "xmlerror.h"

#include <md5.h>

#include <algorithm>
#include <cstring>

// Bytes written through a pointer after the end of a text (QByteArray's append checks and
// may move the text for every piece), into room made beforehand where the length is known.
// Cerrar cuts the text to what was written; the room stays.
class EscrituraXML
{
public:
    explicit EscrituraXML(QByteArray &texto)
        : m_texto(texto)
        , m_p(texto.data() + texto.size())
        , m_fin(m_p)
    {
    }
    // Writing on after the first `escritos` bytes of `texto`, whose size is all its room:
    // nothing is resized until the room runs out (see escritos()).
    EscrituraXML(QByteArray &texto, qsizetype escritos)
        : m_texto(texto)
        , m_p(texto.data() + escritos)
        , m_fin(texto.data() + texto.size())
    {
    }
    qsizetype escritos() const { return m_p - m_texto.constData(); }
    void asegurar(qsizetype n)
    {
        if (m_fin - m_p >= n)
            return;
        const qsizetype escrito = m_p - m_texto.constData();
        // Into the room the text has when it is enough; else twice as much.
        m_texto.resize(std::max({escrito + n, m_texto.capacity(), escrito * 2}));
        m_p = m_texto.data() + escrito;
        m_fin = m_texto.data() + m_texto.size();
    }
    // `n` bytes of room, written by the caller.
    char *reservar(qsizetype n)
    {
        asegurar(n);
        char *p = m_p;
        m_p += n;
        return p;
    }
    void poner(const char *s, qsizetype n)
    {
        asegurar(n);
        std::memcpy(m_p, s, std::size_t(n));
        m_p += n;
    }
    void poner(const QByteArray &s) { poner(s.constData(), s.size()); }
    template <std::size_t N>
    void poner(const char (&s)[N]) { poner(s, qsizetype(N - 1)); }
    void poner(char c)
    {
        asegurar(1);
        *m_p++ = c;
    }
    // The run [p, fin) of characters below 0x100, as Latin-1.
    void latin1(const QChar *p, const QChar *fin)
    {
        asegurar(fin - p);
        for (; p < fin; ++p)
            *m_p++ = char(p->unicode());
    }
    // The same run in capitals (Mayuscula).
    void latin1Mayusculas(const QChar *p, const QChar *fin)
    {
        asegurar(fin - p);
        for (; p < fin; ++p) {
            const char16_t u = p->unicode();
            *m_p++ = char(u < 0x80 ? (u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u) : Mayuscula(*p).unicode());
        }
    }
    void cerrar() { m_texto.resize(m_p - m_texto.constData()); }

private:
    QByteArray &m_texto;
    char *m_p;
    char *m_fin;
};

namespace {

// Blanks and control characters off both ends, as the exchange format always trimmed.
QStringView recortada(QStringView s)
{
    return RecortadaComoEnArchivo(s);
}

QString recortar(const QString &s)
{
    const QStringView r = recortada(s);
    return r.size() == s.size() ? s : r.toString();
}

// Mayusculas, without copying a text that is already in capitals.
QString mayusculas(const QString &s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80 ? (u >= u'a' && u <= u'z') : Mayuscula(c) != c)
            return Mayusculas(s);
    }
    return s;
}

// A field's text for the exchange file, from its value (Value(), read once: a looked-up
// field reads its lookup table on every read): dates as dd/mm/yyyy, everything else as
// AsString.
QString textoDeValor(const Field *campo, const QVariant &valor)
{
    if (campo->DataType() == FieldType::DateTime) {
        QDateTime fecha;
        if (Variants::typeId(valor) == QMetaType::QDateTime)
            fecha = valor.toDateTime();
        else if (Variants::typeId(valor) == QMetaType::QString)
            fecha = ChileanText::toDateTime(valor.toString()).value_or(QDateTime());
        return fecha.isValid() ? ChileanText::fromDate(fecha.date(), '/') : QString();
    }
    return campo->textOf(valor);
}

// The text of a field that is not null, or empty for null.
QString textoDeCampo(const Field *campo)
{
    const QVariant valor = campo->Value();
    return Variants::isNull(valor) ? QString() : textoDeValor(campo, valor);
}

bool esEspecie(TTipoSeleccionMultiple tsm)
{
    switch (tsm) {
    case tsmEspecie:
    case tsmEspecieTAMVO:
    case tsmEspecieQUIREL:
    case tsmEspecieCOBA:
    case tsmEspecieERTIV:
    case tsmEspecieKELU:
    case tsmEspecieNativo:
    case tsmEspecieMARPO:
    case tsmEspecieHARPE:
    case tsmFlora:
        return true;
    default:
        return false;
    }
}

// Appends `s` as ISO-8859-1 with the escapes of XML text; line breaks become CR LF. With
// `enMayusculas`, letters go in capitals (Mayuscula changes letters alone, so what is
// escaped stays the same).
void anexarEscapado(EscrituraXML &salida, QStringView s, bool enMayusculas = false)
{
    const QChar *p = s.constData();
    const QChar *fin = p + s.size();
    while (p < fin) {
        // Most texts have nothing to escape: each plain run is copied in one go.
        const QChar *llano = p;
        while (llano < fin && llano->unicode() >= 0x20 && llano->unicode() < 0x100 && llano->unicode() != '&'
               && llano->unicode() != '<' && llano->unicode() != '>')
            ++llano;
        if (enMayusculas)
            salida.latin1Mayusculas(p, llano);
        else
            salida.latin1(p, llano);
        p = llano;
        if (p == fin)
            break;
        const char16_t c = p->unicode();
        if (c == '&') {
            salida.poner("&amp;");
        } else if (c == '<') {
            salida.poner("&lt;");
        } else if (c == '>') {
            salida.poner("&gt;");
        } else if (c == '\r') {
            salida.poner("\r\n");
            if (p + 1 < fin && p[1] == QLatin1Char('\n'))
                ++p;
        } else if (c == '\n') {
            salida.poner("\r\n");
        } else if (c == '\t') {
            salida.poner('\t');
        } else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
            // Not representable in XML at all.
        } else if (QChar::isHighSurrogate(c)) {
            if (p + 1 < fin && p[1].isLowSurrogate()) {
                salida.poner('&');
                salida.poner('#');
                salida.poner(QByteArray::number(QChar::surrogateToUcs4(c, p[1].unicode())));
                salida.poner(';');
                ++p;
            }
        } else if (QChar::isLowSurrogate(c)) {
            // A lone half of a pair: no character to write.
        } else {
            salida.poner('&');
            salida.poner('#');
            salida.poner(QByteArray::number(uint(c)));
            salida.poner(';');
        }
        ++p;
    }
}

const QString kNoEspecificado = QStringLiteral("NO ESPECIFICADO");

} // namespace

TXML::TXML(Connection *conexion)
    : m_conexion(conexion)
    , m_hijos(1)
{
    m_elementos.emplace_back();
}

TXML::~TXML() = default;

void TXML::Limpiar()
{
    m_pila.clear();
    m_elementos.clear();
    m_elementos.emplace_back();
    m_textosEscritos = 0; // the room stays for the next document
    m_actual = 0;
    m_contador = 1;
    m_codigosEspecie = {};
    m_codigosFauna = {};
    m_avisos.clear();
}

int TXML::agregar(int padre, int nombre, const char *ascii, qsizetype largo)
{
    const int i = agregar(padre, nombre, QString());
    Elemento &e = m_elementos[std::size_t(i)];
    e.inicio = m_textosEscritos;
    e.largo = largo;
    EscrituraXML salida(m_textos, m_textosEscritos);
    salida.poner(ascii, largo);
    m_textosEscritos = salida.escritos();
    return i;
}

int TXML::agregar(int padre, int nombre, const QString &texto)
{
    return agregar(padre, nombre, QStringView(texto), false);
}

int TXML::agregar(int padre, int nombre, QStringView texto, bool enMayusculas)
{
    const int i = int(m_elementos.size());
    Elemento e;
    e.nombre = nombre;
    e.padre = padre;
    if (!texto.isEmpty()) {
        e.inicio = m_textosEscritos;
        EscrituraXML salida(m_textos, m_textosEscritos);
        anexarEscapado(salida, texto, enMayusculas);
        m_textosEscritos = salida.escritos();
        e.largo = m_textosEscritos - e.inicio;
    }
    m_elementos.push_back(std::move(e));
    Elemento &p = m_elementos[std::size_t(padre)];
    if (p.ultimoHijo < 0)
        p.primerHijo = i;
    else
        m_elementos[std::size_t(p.ultimoHijo)].siguiente = i;
    p.ultimoHijo = i;
    return i;
}

void TXML::desenlazarUltimo(int padre)
{
    Elemento &p = m_elementos[std::size_t(padre)];
    int anterior = -1;
    for (int i = p.primerHijo; i >= 0 && i != p.ultimoHijo; i = m_elementos[std::size_t(i)].siguiente)
        anterior = i;
    if (anterior < 0) {
        p.primerHijo = p.ultimoHijo = -1;
    } else {
        m_elementos[std::size_t(anterior)].siguiente = -1;
        p.ultimoHijo = anterior;
    }
}

int TXML::idNombre(const QString &nombre)
{
    const auto hallado = m_idNombres.constFind(nombre);
    if (hallado != m_idNombres.cend())
        return *hallado;
    const int id = int(m_nombres.size());
    m_nombres.push_back(nombre);
    QByteArray escrito;
    EscrituraXML salida(escrito);
    anexarEscapado(salida, nombre);
    salida.cerrar();
    // Each tag made at its size in one piece.
    const auto etiqueta = [&escrito](QByteArrayView antes, QByteArrayView despues) {
        QByteArray t(antes.size() + escrito.size() + despues.size(), Qt::Uninitialized);
        char *p = t.data();
        for (const QByteArrayView parte : {antes, QByteArrayView(escrito), despues}) {
            std::memcpy(p, parte.data(), std::size_t(parte.size()));
            p += parte.size();
        }
        return t;
    };
    m_etiquetas.push_back({etiqueta("<", ">"), etiqueta("</", ">\r\n")});
    m_hijos.emplace_back();
    m_idNombres.insert(nombre, id);
    return id;
}

int TXML::nombreHijo(const QString &tag)
{
    const int padre = m_actual == 0 ? -1 : m_elementos[std::size_t(m_actual)].nombre;
    // A form names its children with the same literal texts at every record.
    if (const int *kept = m_recientes.find(tag, padre))
        return *kept;
    const QHash<QString, int> &hijos = m_hijos[std::size_t(padre + 1)];
    const auto hallado = hijos.constFind(tag);
    int id;
    if (hallado != hijos.cend()) {
        id = *hallado;
    } else {
        id = idNombre(padre < 0 ? mayusculas(recortar(tag))
                                : mayusculas(recortar(m_nombres[std::size_t(padre)] + QLatin1Char('.') + tag)));
        m_hijos[std::size_t(padre + 1)].insert(tag, id);
    }
    m_recientes.store(tag, padre, id);
    return id;
}

int TXML::nombreNodo(const QString &tag)
{
    if (const int *kept = m_recientes.find(tag, kNodo))
        return *kept;
    const int id = idNombre(mayusculas(recortar(tag)));
    m_recientes.store(tag, kNodo, id);
    return id;
}

QString TXML::nombreDe(int elemento) const
{
    const int nombre = m_elementos[std::size_t(elemento)].nombre;
    return nombre < 0 ? QString() : m_nombres[std::size_t(nombre)];
}

void TXML::registrar(const QString &tag, const QString &campo, TTipoElementoXML tipo, TTipoSeleccionMultiple tsm, int nombre)
{
    if (!m_pila.empty() && m_pila.back()->Repite())
        m_pila.back()->Add(mayusculas(recortar(tag)), campo, tipo, tsm, nombre);
}

void TXML::AbrirNodo(const QString &nombre)
{
    const int nodo = agregar(m_actual, nombreNodo(nombre), QString());
    m_pila.push_back(std::make_unique<TListaElementosXML>(nullptr, nodo));
    m_actual = nodo;
}

void TXML::AbrirNodo(const QString &nombre, Dataset *ds)
{
    if (!ds)
        XmlError::Lanzar(QStringLiteral("Dataset para nodo \"%1\" es nil").arg(nombre));
    if (ds->RecordCount() > 1) {
        ds->setRecNo(1);
        if (ds->RecNo() != 1)
            XmlError::Lanzar(QStringLiteral("Dataset ") + ds->objectName() + QStringLiteral(" se niega a poner su cursor al inicio"));
    }
    const int nodo = agregar(m_actual, nombreNodo(nombre), QString());
    m_pila.push_back(std::make_unique<TListaElementosXML>(ds, nodo));
    m_actual = nodo;
}

void TXML::CerrarNodo()
{
    if (m_pila.empty())
        XmlError::Lanzar(QStringLiteral("CerrarNodo sin nodo abierto"));
    const std::unique_ptr<TListaElementosXML> lista = std::move(m_pila.back());
    m_pila.pop_back();
    const int nodo = lista->Nodo();
    const int padre = m_elementos[std::size_t(nodo)].padre;
    Dataset *ds = lista->DataSet();

    // A node over no record stands for nothing: a fixed child must not make one up.
    if (ds && ds->IsEmpty()) {
        desenlazarUltimo(padre);
        m_actual = padre;
        return;
    }
    if (ds && ds->RecordCount() > 1) {
        // The fields are resolved once: HijoCampo checked that they exist.
        std::vector<const Field *> campos(std::size_t(lista->Contar()), nullptr);
        for (int j = 0; j < lista->Contar(); ++j) {
            if (lista->Linea(j).Tipo == teCampo)
                campos[std::size_t(j)] = ds->FieldByName(lista->Linea(j).NombreCampo());
        }
        const int nombreNodo = m_elementos[std::size_t(nodo)].nombre;
        const int registros = ds->RecordCount();
        // Record 1's children are those already in the node.
        for (int i = 2; i <= registros; ++i) {
            ds->setRecNo(i);
            m_actual = agregar(padre, nombreNodo, QString());
            for (int j = 0; j < lista->Contar(); ++j) {
                const TLineaXML &linea = lista->Linea(j);
                const Field *campo = campos[std::size_t(j)];
                if (linea.Columna) {
                    const QString valor = campo ? textoDeCampo(campo) : linea.Campo;
                    reglaColumna(linea.Nombre, linea.Tag, valor, *linea.Columna);
                } else if (linea.Tipo == teCampo) {
                    reglaCampo(linea.Nombre, campo, linea.TSM);
                } else if (linea.Tipo == teIndexacionExterna) {
                    agregar(m_actual, linea.Nombre, QString::number(m_contador++));
                } else {
                    agregar(m_actual, linea.Nombre, linea.Campo);
                }
            }
        }
    }
    m_actual = padre;
}

void TXML::Hijo(const QString &tag)
{
    Hijo(tag, QString(), tsmNinguno);
}

void TXML::Hijo(const QString &tag, int valor)
{
    Hijo(tag, QString::number(valor), tsmNinguno);
}

void TXML::Hijo(const QString &tag, const QString &valor, TTipoSeleccionMultiple tsm)
{
    const QString texto = recortar(valor);
    const int nombre = nombreHijo(tag);
    registrar(tag, texto, teFijo, tsm, nombre);
    agregar(m_actual, nombre, texto);
}

void TXML::Hijo(const QString &tag, const QString &valor, const TColumnaXML &columna)
{
    const int nombre = nombreHijo(tag);
    if (!m_pila.empty() && m_pila.back()->Repite())
        m_pila.back()->Add(mayusculas(recortar(tag)), mayusculas(recortar(valor)), teFijo, columna, nombre);
    reglaColumna(nombre, tag, valor, columna);
}

void TXML::Hijo(const QString &tag, const Field *campo, const TColumnaXML &columna)
{
    if (!campo)
        return;
    const QString valor = textoDeCampo(campo);
    if (!recortada(valor).isEmpty())
        reglaColumna(nombreHijo(tag), tag, valor, columna);
}

void TXML::Hijo(const QString &tag, const Field *campo, TTipoSeleccionMultiple tsm)
{
    if (!campo)
        return;
    const QVariant valor = campo->Value();
    if (Variants::isNull(valor))
        return;
    const bool esNumero = Variants::typeId(valor) == QMetaType::LongLong || Variants::typeId(valor) == QMetaType::Double;
    if (esNumero && numero(nombreHijo(tag), campo, valor, tsm))
        return;
    // Null, empty and blanks alike write nothing: a memo where only Enter was pressed adds
    // no child, so its node is left out as a null memo's is.
    const QString texto = textoDeValor(campo, valor);
    if (!recortada(texto).isEmpty())
        reglaTexto(nombreHijo(tag), texto, tsm);
}

bool TXML::numero(int nombre, const Field *campo, const QVariant &valor, TTipoSeleccionMultiple tsm)
{
    // A number's text (digits, a minus sign, a comma) needs no trimming, capitals or
    // escapes: it goes straight to the texts, as the field rule would write it.
    if (esEspecie(tsm) || tsm == tsmFauna || campo->DataType() == FieldType::DateTime)
        return false;
    char texto[ChileanText::kDoubleTextRoom];
    int n = 0;
    if (Variants::typeId(valor) == QMetaType::LongLong)
        n = ChileanText::fromInteger(*static_cast<const qlonglong *>(valor.constData()), texto);
    else if (Variants::typeId(valor) == QMetaType::Double)
        n = ChileanText::fromDouble(*static_cast<const double *>(valor.constData()), texto);
    if (n == 0)
        return false;
    agregar(m_actual, nombre, texto, n);
    return true;
}

TListaElementosXML *TXML::listaConDataset(const QString &tag, const QString &campo) const
{
    TListaElementosXML *lista = m_pila.empty() ? nullptr : m_pila.back().get();
    if (!lista || !lista->DataSet())
        XmlError::Lanzar(QStringLiteral("Dataset para nodo \"%1\" y campo \"%2\" es nil (Se está usando HijoCampo en vez de Hijo?)")
                             .arg(tag, campo));
    if (!lista->DataSet()->FindField(recortar(campo)))
        XmlError::Lanzar(QStringLiteral("El campo \"%1\" no existe para el tag \"%2\"")
                             .arg(campo, nombreDe(m_actual) + QLatin1Char('.') + tag));
    return lista;
}

void TXML::HijoCampo(const QString &tag, const QString &campo, TTipoSeleccionMultiple tsm)
{
    TListaElementosXML *lista = listaConDataset(tag, campo);
    const QString nombreCampo = mayusculas(recortar(campo));
    const int nombre = nombreHijo(tag);
    lista->Add(mayusculas(recortar(tag)), QLatin1Char('@') + nombreCampo, teCampo, tsm, nombre);
    reglaCampo(nombre, lista->DataSet()->FindField(nombreCampo), tsm);
}

void TXML::HijoCampo(const QString &tag, const QString &campo, const TColumnaXML &columna)
{
    TListaElementosXML *lista = listaConDataset(tag, campo);
    const QString nombreCampo = mayusculas(recortar(campo));
    const int nombre = nombreHijo(tag);
    lista->Add(mayusculas(recortar(tag)), nombreCampo, teCampo, columna, nombre);
    const Field *f = lista->DataSet()->FindField(nombreCampo);
    reglaColumna(nombre, tag, textoDeCampo(f), columna);
}

void TXML::HijoSecuencia(const QString &tag)
{
    const int nombre = nombreHijo(tag);
    registrar(tag, QStringLiteral("#"), teIndexacionExterna, tsmNinguno, nombre);
    agregar(m_actual, nombre, QString::number(m_contador++));
}

void TXML::ImprimirTag(const QString &tag, const QString &valor)
{
    agregar(m_actual, nombreHijo(tag), recortar(valor));
}

void TXML::ImprimirTag(const QString &tag, const QString &valor, const TColumnaXML &columna)
{
    reglaColumna(nombreHijo(tag), tag, valor, columna);
}

void TXML::ImprimirTag(const QString &tag, const Field *campo, TTipoSeleccionMultiple tsm)
{
    reglaCampo(nombreHijo(tag), campo, tsm);
}

void TXML::reglaCampo(int nombre, const Field *campo, TTipoSeleccionMultiple tsm)
{
    if (!campo)
        return;
    const QVariant valor = campo->Value();
    if (!Variants::isNull(valor) && !numero(nombre, campo, valor, tsm))
        reglaTexto(nombre, textoDeValor(campo, valor), tsm);
}

void TXML::reglaTexto(int nombre, const QString &texto, TTipoSeleccionMultiple tsm)
{
    if (esEspecie(tsm) || tsm == tsmFauna) {
        if (!texto.contains(QLatin1Char(','))) { // one name, the common case
            agregar(m_actual, nombre, tsm == tsmFauna ? codigoFauna(texto.trimmed()) : codigoEspecie(texto.trimmed()));
            return;
        }
        const QStringList nombres = Explode(texto, QStringLiteral(","));
        for (const QString &n : nombres)
            agregar(m_actual, nombre, tsm == tsmFauna ? codigoFauna(n) : codigoEspecie(n));
        return;
    }
    agregar(m_actual, nombre, recortada(texto), true);
}

void TXML::reglaColumna(int nombre, const QString &tag, const QString &valor, const TColumnaXML &columna)
{
    const QString clave = recortar(valor);
    if (clave.isEmpty())
        return;
    bool esEntero = false;
    const int codigo = clave.toInt(&esEntero);
    if (!esEntero)
        return;
    if (codigo >= 0) {
        agregar(m_actual, nombre, QString::number(codigo));
        return;
    }
    agregar(m_actual, nombre, QString::number(columna.CodigoOtro()));
    QString texto;
    if (columna.TextoDeClave(clave, texto)) {
        texto = mayusculas(recortar(texto));
    } else {
        m_avisos.append(QStringLiteral("Para el registro ") + tag
                        + QStringLiteral(" Se había especificado un 'OTRO', pero ahora no se encuentra dicho valor"));
        texto = kNoEspecificado;
    }
    agregar(m_actual, idNombre(m_nombres[std::size_t(nombre)] + QStringLiteral("_OTRO")), texto);
}

QString TXML::codigoDeTabla(TablaCodigos &tabla, const QString &sql, QString (*clave)(const QString &),
                           const QString &nombre) const
{
    if (!tabla.leida) {
        tabla.leida = true;
        // In the table's order: of two rows with one name the first is the one found.
        for (const QStringList &fila : Consulta3(m_conexion, sql)) {
            if (fila.size() < 2)
                continue;
            const QString k = clave(fila.at(0));
            if (!tabla.codigos.contains(k))
                tabla.codigos.insert(k, mayusculas(recortar(fila.at(1))));
        }
    }
    // A document names the same few in every stand: each name's key is worked out once.
    const auto hallado = tabla.porNombre.constFind(nombre);
    if (hallado != tabla.porNombre.cend())
        return *hallado;
    const QString codigo = tabla.codigos.value(clave(nombre));
    tabla.porNombre.insert(nombre, codigo);
    return codigo;
}

namespace {

// The main database always compared species names without regard to case or accents,
// the stored name without its surrounding blanks (as SQL's TRIM).
QString claveEspecie(const QString &nombre)
{
    qsizetype inicio = 0, fin = nombre.size();
    while (inicio < fin && nombre.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && nombre.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return spanishLettersKey(QStringView(nombre).mid(inicio, fin - inicio));
}

// The fauna column compares as SQLite's NOCASE: ASCII letters without case.
QString claveFauna(const QString &nombre)
{
    QString k = nombre;
    for (QChar &c : k)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return k;
}

} // namespace

QString TXML::codigoEspecie(const QString &nombreEspecie) const
{
    if (!m_conexion || nombreEspecie.isEmpty())
        return QString();
    return codigoDeTabla(m_codigosEspecie, QStringLiteral("SELECT espe_descripcion, espe_codigo FROM especie ORDER BY rowid"),
                         claveEspecie, nombreEspecie);
}

QString TXML::codigoFauna(const QString &nombreFauna) const
{
    // The selection list shows the name followed by the common name in parentheses.
    const qsizetype parentesis = nombreFauna.indexOf(QLatin1Char('('));
    const QString nombre = recortar(parentesis < 0 ? nombreFauna : nombreFauna.left(parentesis));
    if (!m_conexion || nombre.isEmpty())
        return QString();
    return codigoDeTabla(m_codigosFauna, QStringLiteral("SELECT faun_descripcion, faun_codigo FROM fauna ORDER BY rowid"),
                         claveFauna, nombre);
}

QByteArray TXML::Texto() const
{
    // Measured first: a deep document's lines are long, and growing the text as it is
    // written would copy it over and over.
    qsizetype medida = 0;
    for (int i = m_elementos.front().primerHijo; i >= 0; i = m_elementos[std::size_t(i)].siguiente)
        medida += medir(i, 0);
    QByteArray texto;
    texto.reserve(medida);
    EscrituraXML salida(texto);
    salida.asegurar(medida);
    for (int i = m_elementos.front().primerHijo; i >= 0; i = m_elementos[std::size_t(i)].siguiente)
        escribir(salida, i, 0);
    salida.cerrar();
    return texto;
}

qsizetype TXML::medir(int elemento, int nivel) const
{
    const Elemento &e = m_elementos[std::size_t(elemento)];
    const Etiquetas &t = m_etiquetas[std::size_t(e.nombre)];
    const qsizetype etiquetas = t.abre.size() + t.cierra.size();
    if (e.primerHijo < 0)
        return e.largo < 0 ? 0 : nivel * 4 + etiquetas + e.largo;
    qsizetype medida = 2 * (nivel * 4) + etiquetas + 2;
    for (int i = e.primerHijo; i >= 0; i = m_elementos[std::size_t(i)].siguiente)
        medida += medir(i, nivel + 1);
    return medida;
}

void TXML::escribir(EscrituraXML &salida, int elemento, int nivel) const
{
    // A line at a time, its room asked for once: a document has tens of thousands.
    const Elemento &e = m_elementos[std::size_t(elemento)];
    const Etiquetas &t = m_etiquetas[std::size_t(e.nombre)];
    const qsizetype sangria = qsizetype(nivel) * 4;
    // The room of a line of `resto` bytes after its indent, the indent written.
    const auto linea = [&](qsizetype resto) {
        char *p = salida.reservar(sangria + resto);
        std::memset(p, ' ', std::size_t(sangria));
        return p + sangria;
    };
    const auto poner = [](char *p, QByteArrayView s) {
        std::memcpy(p, s.data(), std::size_t(s.size()));
        return p + s.size();
    };
    if (e.primerHijo < 0) {
        if (e.largo < 0)
            return;
        char *p = linea(t.abre.size() + e.largo + t.cierra.size());
        p = poner(p, t.abre);
        p = poner(p, QByteArrayView(m_textos.constData() + e.inicio, e.largo));
        poner(p, t.cierra);
        return;
    }
    poner(poner(linea(t.abre.size() + 2), t.abre), "\r\n");
    for (int i = e.primerHijo; i >= 0; i = m_elementos[std::size_t(i)].siguiente)
        escribir(salida, i, nivel + 1);
    poner(linea(t.cierra.size()), t.cierra);
}

QString TXML::TextoDeCampo(const QString &texto)
{
    return mayusculas(recortar(texto));
}

QString TXML::Hash() const
{
    return HashDe(Texto());
}

QString TXML::HashDe(const QByteArray &bytes)
{
    MD5_CTX contexto;
    MD5Init(&contexto);
    MD5Update(&contexto, reinterpret_cast<const uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    uint8_t resumen[16];
    MD5Final(resumen, &contexto);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(resumen), 16).toHex().toUpper());
}
