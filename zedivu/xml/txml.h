#pragma once
// The exchange-XML writer. Every form window owns one; its PrepararXML writes the form's
// part of the exchange file through it:
//
//     xml.Limpiar();
//     xml.AbrirNodo("FORMULARIO");                 // a plain node
//     xml.Hijo("TISO_CODIGO", TisoCodigo);        // FORMULARIO.TISO_CODIGO
//     xml.AbrirNodo("RODAL", adtKELU_desc);       // repeats over the dataset's records
//     xml.HijoCampo("NUMERO", "num");             // children of the first record...
//     xml.HijoCampo("ESPECIE", "esp", tsmEspecieKELU);
//     xml.HijoCampo("ESTADO", "est_san", dbgKELU_desc->ColumnByFieldName("est_san"));
//     xml.CerrarNodo();                           // ...written again for every further record
//     xml.CerrarNodo();
//     return xml.Texto();
//
// Elements: a node is named by its own name, a child by the name of its node, a point and
// its tag, all upper case (RODAL.NUMERO). Values are trimmed; values taken from fields and
// grid columns are also upper-cased (Mayusculas); literals keep their case. Field texts
// follow the program's fixed format (numbers "12,5", booleans "TRUE"/"FALSE"), except
// dates, which are written "dd/mm/yyyy". Empty elements are left out of the text; a node
// whose children were all left out keeps its opening and closing lines. A field whose text
// is only blanks adds no child at all, as a null field.
//
// Text: one element per line, four blanks per nesting level, CR LF after every line (a
// line break inside a value is written as CR LF too), no declaration. The bytes are
// ISO-8859-1; a character outside it is written as a character reference (&#8364;);
// & < > are escaped; control characters other than tab and line breaks are left out,
// since XML cannot carry them.
//
// The running number (HijoSecuencia) starts again at 1 with every Limpiar, so exporting
// the same data twice gives the same text and the same hash.
//
// Species and fauna names are turned into agency codes with look-ups on the main
// database `conexion` (not owned; null gives empty codes). Misuse by the form (see each
// operation) throws XmlError. A coded value whose "other" text has gone missing is
// written as "NO ESPECIFICADO" and reported in Avisos(), which the form window shows.
#include "recenttexts.h"
#include "tcolumnaxml.h"
#include "tlistaelementosxml.h"
#include "util_bbdd.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Connection;
class Dataset;
class EscrituraXML;
class Field;

class TXML
{
public:
    explicit TXML(Connection *conexion = nullptr);
    ~TXML();
    TXML(const TXML &) = delete;
    TXML &operator=(const TXML &) = delete;

    Connection *Conexion() const { return m_conexion; }
    void setConexion(Connection *conexion) { m_conexion = conexion; }

    // Empties the document, closes every open node, clears Avisos and sets Contador to 1.
    void Limpiar();

    // A plain node under the current one, which becomes current.
    void AbrirNodo(const QString &nombre);
    // A node repeated once per record of `ds` (not owned). The dataset is put on its first
    // record; the children added until CerrarNodo are those of that record. Throws XmlError
    // when `ds` is null or will not go to its first record.
    void AbrirNodo(const QString &nombre, Dataset *ds);
    // Closes the innermost node. A repeating node over an empty dataset is taken out with
    // its children (fixed ones too). For a repeating node, a sibling of the same name is
    // written for every further record with the registered children in registration
    // order; the dataset is left on its last record. A repeating node nested in another
    // repeats only within the outer node's first record. Throws XmlError when no node is open.
    void CerrarNodo();

    // An empty child (left out of the text, but it keeps its parent's lines).
    void Hijo(const QString &tag);
    void Hijo(const QString &tag, int valor);
    // A literal value, trimmed, case kept; repeated as is in further records.
    void Hijo(const QString &tag, const QString &valor, TTipoSeleccionMultiple tsm = tsmNinguno);
    // A literal code through the column rule; repeated as is in further records.
    void Hijo(const QString &tag, const QString &valor, const TColumnaXML &columna);
    // A field's value of the current record, through the column or the field rule; nothing
    // when the field is null, its text empty or `campo` null. Registers nothing.
    void Hijo(const QString &tag, const Field *campo, const TColumnaXML &columna);
    void Hijo(const QString &tag, const Field *campo, TTipoSeleccionMultiple tsm = tsmNinguno);
    // The field `campo` of the innermost node's dataset, through the field or the column
    // rule, for the current record and every further one. Throws XmlError when the
    // innermost node does not repeat over a dataset or the dataset lacks the field.
    void HijoCampo(const QString &tag, const QString &campo, TTipoSeleccionMultiple tsm = tsmNinguno);
    void HijoCampo(const QString &tag, const QString &campo, const TColumnaXML &columna);
    // The running number, then Contador + 1; a new number in every record.
    void HijoSecuencia(const QString &tag);

    // One element and nothing registered: the trimmed value (also when empty).
    void ImprimirTag(const QString &tag, const QString &valor);
    // Column rule: an integer code. A code >= 0 is written as is; a negative code (a free
    // "other" entry) writes the column's "other" code, and the text the pick list shows
    // for it, upper-cased, in the element tag + "_OTRO". An empty or non-integer value
    // writes nothing.
    void ImprimirTag(const QString &tag, const QString &valor, const TColumnaXML &columna);
    // Field rule: nothing for a null field. Species kinds and tsmFlora write one element
    // per name of the comma-separated list, holding the species' code; tsmFauna the same
    // with the fauna code of the name before "("; every other kind the field's text.
    void ImprimirTag(const QString &tag, const Field *campo, TTipoSeleccionMultiple tsm);

    // The document's text as ISO-8859-1 bytes, exactly what is written and hashed.
    QByteArray Texto() const;
    // MD5 of Texto() as 32 upper-case hexadecimal digits.
    QString Hash() const;
    // MD5 of any bytes as 32 upper-case hexadecimal digits (the exchange file's seal).
    static QString HashDe(const QByteArray &bytes);
    // A field's text as the file writes it (before escaping): trimmed, in capitals.
    static QString TextoDeCampo(const QString &texto);

    // The next running number.
    int Contador() const { return m_contador; }
    // Open nodes, the innermost last.
    int Profundidad() const { return int(m_pila.size()); }
    const TListaElementosXML *NodoAbierto(int i) const { return m_pila.at(std::size_t(i)).get(); }
    // Messages for the user collected since Limpiar (a coded "other" value not found).
    QStringList Avisos() const { return m_avisos; }

private:
    struct Elemento
    {
        int nombre = -1; // in m_nombres; -1 for the document
        // The text as written (escaped, ISO-8859-1) in m_textos; largo -1: no text.
        qsizetype inicio = 0;
        qsizetype largo = -1;
        int padre = -1;
        int primerHijo = -1;
        int ultimoHijo = -1;
        int siguiente = -1;
    };
    static_assert(QTypeInfo<Elemento>::isRelocatable, "m_elementos grows with realloc");

    int agregar(int padre, int nombre, const QString &texto);
    // `texto` in capitals with `enMayusculas`.
    int agregar(int padre, int nombre, QStringView texto, bool enMayusculas);
    // A text of printable ASCII characters that need no escape.
    int agregar(int padre, int nombre, const char *ascii, qsizetype largo);
    // The field rule for a number (`valor`, not null): its text written at once; false
    // when the rule needs the text itself (species, dates) or there is none.
    bool numero(int nombre, const Field *campo, const QVariant &valor, TTipoSeleccionMultiple tsm);
    // Takes the last child of `padre` out of the tree.
    void desenlazarUltimo(int padre);
    // The number of an element name: a document repeats a few dozen names thousands of
    // times, so each is kept once, with its bytes as written.
    int idNombre(const QString &nombre);
    // The name of a child of the current element: its name, a point and the tag, in
    // capitals (the tag alone at the top).
    int nombreHijo(const QString &tag);
    // The number of a node's own name (`tag` trimmed, in capitals).
    int nombreNodo(const QString &tag);
    QString nombreDe(int elemento) const;
    TListaElementosXML *listaConDataset(const QString &tag, const QString &campo) const;
    void reglaCampo(int nombre, const Field *campo, TTipoSeleccionMultiple tsm);
    // The field rule on the text of a field that is not null.
    void reglaTexto(int nombre, const QString &texto, TTipoSeleccionMultiple tsm);
    void reglaColumna(int nombre, const QString &tag, const QString &valor, const TColumnaXML &columna);
    // Registers a child with the innermost node when that node repeats.
    void registrar(const QString &tag, const QString &campo, TTipoElementoXML tipo, TTipoSeleccionMultiple tsm, int nombre);
    QString codigoEspecie(const QString &nombreEspecie) const;
    QString codigoFauna(const QString &nombreFauna) const;
    // A names table of the main database (species, fauna) by the key its query compares
    // names with, read whole the first time after Limpiar: a document names the same few
    // in every stand, and a name the table lacks costs no query either.
    struct TablaCodigos
    {
        bool leida = false;
        QHash<QString, QString> codigos;
        // The code of each name as the form gave it.
        QHash<QString, QString> porNombre;
    };
    QString codigoDeTabla(TablaCodigos &tabla, const QString &sql, QString (*clave)(const QString &),
                          const QString &nombre) const;
    void escribir(EscrituraXML &salida, int elemento, int nivel) const;
    // The length of what escribir writes.
    qsizetype medir(int elemento, int nivel) const;

    Connection *m_conexion;
    // [0] is the document. A QList: an element is plain data, so the list grows in place
    // (realloc) where a vector would copy it into new memory at every doubling.
    QList<Elemento> m_elementos;
    // The elements' texts, one after another as they are written: a document holds tens of
    // thousands of short values, each kept here instead of in a text of its own. Its size is
    // its room; the first m_textosEscritos bytes are written.
    QByteArray m_textos;
    qsizetype m_textosEscritos = 0;
    std::vector<QString> m_nombres;
    // Each name's tags as written: "<name>" and "</name>" with the line's end.
    struct Etiquetas
    {
        QByteArray abre;
        QByteArray cierra;
    };
    std::vector<Etiquetas> m_etiquetas;
    QHash<QString, int> m_idNombres;
    // The names of children by their parent's name number + 1 (0: the document) and the
    // tag as the form gave it. Kept across Limpiar: they depend on the texts alone.
    std::vector<QHash<QString, int>> m_hijos;
    // By the tag and the parent's name (kNodo for a node's own name).
    static constexpr int kNodo = -3;
    RecentTexts<int, 256> m_recientes;
    int m_actual = 0;                   // NodoActual
    int m_contador = 1;
    std::vector<std::unique_ptr<TListaElementosXML>> m_pila;
    QStringList m_avisos;
    mutable TablaCodigos m_codigosEspecie;
    mutable TablaCodigos m_codigosFauna;
};
