/*
 * Writes the exchange-XML nodes of property data: people, rolls, coordinates, registrar entries,
 * signatures, and the whole head of a form bound to a request form. Filas hides whether a node is
 * opened once over a whole dataset or written once per record of a grouped key. Personas, Roles
 * and Conservador go through Filas. Exportacion is the entry point for a bound form: it clears the
 * writer, runs Encabezado (Formulario, Predio, Solicitud) and the caller's body, lets the saved
 * cursors go back, and only then closes PREDIO and FORMULARIO and returns the text.
 */
#include "nodospredioxml.h"

#include "componentesformulario.h"
#include "dataset.h"
#include "readwalk.h"
#include "tcustommdichild.h"
#include "tformdescrito.h"
#include "util_texto.h"
#include "xml/txml.h"

namespace NodosPredioXML {

bool Filas::vacia() const
{
    // A grouped Filas counts the records of its key; an ungrouped one counts a null dataset as
    // empty.
    if (m_grupo)
        return m_grupo->cuantos(m_clave) == 0;
    return !m_ds || m_ds->IsEmpty();
}

void Filas::nodo(TXML &xml, const QString &nombre, const std::function<void()> &hijos) const
{
    // Ungrouped: one node is opened over the dataset and hijos runs once. Grouped: paraCada runs
    // the callback once per record of the key, and a separate node is opened and closed each time.
    if (!m_grupo) {
        xml.AbrirNodo(nombre, m_ds);
        hijos();
        xml.CerrarNodo();
        return;
    }
    m_grupo->paraCada(m_clave, [&](int) {
        xml.AbrirNodo(nombre);
        hijos();
        xml.CerrarNodo();
    });
}

// A plain node per record: the children the writer would have repeated, written from the
// current record by the same rules (ImprimirTag registers nothing).
void Filas::campo(TXML &xml, const QString &tag, const QString &nombreCampo) const
{
    // m_ds is dereferenced here without a check, so a grouped Filas must be built with a dataset.
    if (m_grupo)
        xml.ImprimirTag(tag, m_ds->FieldByName(nombreCampo), tsmNinguno);
    else
        xml.HijoCampo(tag, nombreCampo);
}

void Filas::literal(TXML &xml, const QString &tag, const QString &valor) const
{
    // Grouped rows print the literal directly, mirroring campo, so both paths yield the same text.
    if (m_grupo)
        xml.ImprimirTag(tag, valor);
    else
        xml.Hijo(tag, valor);
}

void Firmas(TXML &xml, Dataset *personas, const QString &ciudad)
{
    // Rows without the flag (one property per row) never sign this way.
    if (!personas || !personas->FindField(QStringLiteral("firm")))
        return;
    // The table's own filter and filtered flag are saved so that they are put back afterwards,
    // whether or not any row signs.
    const QString filtro = personas->Filter();
    const bool filtrado = personas->Filtered();
    // Only signing rows stay visible, so IsEmpty then tells whether anyone signs and the FIRMA
    // node runs over signers alone.
    personas->setFilter(QStringLiteral("firm = true"));
    personas->setFiltered(true);
    if (!personas->IsEmpty()) {
        xml.AbrirNodo(QStringLiteral("FIRMA"), personas);
        xml.HijoCampo(QStringLiteral("NOMBRE"), QStringLiteral("nom"));
        xml.HijoCampo(QStringLiteral("PATERNO"), QStringLiteral("pat"));
        xml.HijoCampo(QStringLiteral("MATERNO"), QStringLiteral("mat"));
        xml.HijoCampo(QStringLiteral("RUT"), QStringLiteral("rut"));
        xml.HijoCampo(QStringLiteral("DV"), QStringLiteral("dv"));
        if (!ciudad.isEmpty())
            xml.Hijo(QStringLiteral("CIUDAD"), ciudad);
        xml.CerrarNodo();
    }
    personas->setFilter(filtro);
    personas->setFiltered(filtrado);
}

namespace {

void firma(TXML &xml, const TCustomMDIChild *solicitud, const std::function<void()> &ciudad)
{
    // FIRMA is always opened; a null solicitud leaves it with no children.
    xml.AbrirNodo(QStringLiteral("FIRMA"));
    if (solicitud) {
        xml.Hijo(QStringLiteral("NOMBRE"), solicitud->FirmanteNombre);
        // No signatory chosen yet: no R.U.T. rather than a zero.
        if (solicitud->FirmanteRut > 0)
            xml.Hijo(QStringLiteral("RUT"), solicitud->FirmanteRut);
        // A null check digit, as held when no signatory is chosen, writes an empty DV instead of a
        // NUL character.
        xml.Hijo(QStringLiteral("DV"), solicitud->FirmanteDv.isNull() ? QString() : QString(solicitud->FirmanteDv));
        // The callback writes CIUDAD, so the two Firma overloads differ only in which Hijo
        // overload gets the city.
        ciudad();
    }
    xml.CerrarNodo();
}

} // namespace

void Firma(TXML &xml, const TCustomMDIChild *solicitud, const QString &ciudad)
{
    firma(xml, solicitud, [&] { xml.Hijo(QStringLiteral("CIUDAD"), ciudad); });
}

void Firma(TXML &xml, const TCustomMDIChild *solicitud, const Field *ciudad)
{
    firma(xml, solicitud, [&] { xml.Hijo(QStringLiteral("CIUDAD"), ciudad); });
}

OpcionesPersona OpcionesPropietarios(bool usufructo)
{
    // Everything except usufruct keeps the OpcionesPersona defaults: PROPIETARIO, PERS_TIPO 1,
    // TIPR_CODIGO 2, with sex, signature, phone and city.
    OpcionesPersona o;
    o.usufructo = usufructo;
    return o;
}

OpcionesPersona OpcionesRepresentantes()
{
    // Representatives keep TIPR_CODIGO 2, the city and the signature; usufruct stays off by
    // default.
    OpcionesPersona o;
    o.nodo = QStringLiteral("REPLEGAL");
    o.tipo = QStringLiteral("2");
    o.sexo = false;
    o.telefono = false;
    return o;
}

void Personas(TXML &xml, const Filas &personas, const OpcionesPersona &o)
{
    const auto campo = [&](const QString &tag, const QString &nombre) { personas.campo(xml, tag, nombre); };
    // The children keep a fixed order, and the flags only choose leaves and two positions. For
    // example, the defaults give CIUDAD then LOCA_COMUNA. With comunaAntesQueCiudad and
    // sexoTrasDireccion the order is instead PERS_DIRECCION, LOCA_COMUNA, CIUDAD, SEXO_ID.
    personas.nodo(xml, o.nodo, [&] {
        campo(QStringLiteral("PERS_CODIGO"), QStringLiteral("id"));
        if (!o.tipo.isEmpty())
            personas.literal(xml, QStringLiteral("PERS_TIPO"), o.tipo);
        // TIPR_CODIGO is always written, while PERS_TIPO is dropped when tipo is empty.
        personas.literal(xml, QStringLiteral("TIPR_CODIGO"), o.tipoRegistro);
        campo(QStringLiteral("PERS_RUT"), QStringLiteral("rut"));
        campo(QStringLiteral("PERS_DV"), QStringLiteral("dv"));
        campo(QStringLiteral("PERS_NOMBRE"), QStringLiteral("nom"));
        campo(QStringLiteral("PERS_PATERNO"), QStringLiteral("pat"));
        campo(QStringLiteral("PERS_MATERNO"), QStringLiteral("mat"));
        if (o.sexo && !o.sexoTrasDireccion)
            campo(QStringLiteral("SEXO_ID"), QStringLiteral("sexo"));
        campo(QStringLiteral("PERS_DIRECCION"), QStringLiteral("dom"));
        // LOCA_COMUNA is written exactly once, either before or after the optional CIUDAD.
        if (o.comunaAntesQueCiudad)
            campo(QStringLiteral("LOCA_COMUNA"), QStringLiteral("com"));
        if (o.ciudad)
            campo(QStringLiteral("CIUDAD"), QStringLiteral("ciu"));
        if (!o.comunaAntesQueCiudad)
            campo(QStringLiteral("LOCA_COMUNA"), QStringLiteral("com"));
        if (o.sexo && o.sexoTrasDireccion)
            campo(QStringLiteral("SEXO_ID"), QStringLiteral("sexo"));
        if (o.firma)
            campo(QStringLiteral("PERS_FIRMA"), QStringLiteral("firm"));
        if (o.telefono)
            campo(QStringLiteral("PERS_TELEFONO"), QStringLiteral("fono"));
        if (o.usufructo)
            campo(QStringLiteral("PERS_USUFRUCTUARIO"), QStringLiteral("usuf"));
    });
}

void Roles(TXML &xml, const Filas &roles)
{
    roles.nodo(xml, QStringLiteral("ROL"), [&] {
        roles.campo(xml, QStringLiteral("NUMERO"), QStringLiteral("rol"));
        roles.campo(xml, QStringLiteral("COMUNA"), QStringLiteral("com"));
    });
}

void RolesContiguos(TXML &xml, Dataset *roles)
{
    // Adjoining rolls and coordinates always run over a whole dataset, never through a grouped
    // Filas.
    xml.AbrirNodo(QStringLiteral("ROL_CONTIGUO"), roles);
    xml.HijoCampo(QStringLiteral("NUMERO"), QStringLiteral("rol"));
    xml.CerrarNodo();
}

void Coordenadas(TXML &xml, Dataset *coordenadas, bool orden)
{
    xml.AbrirNodo(QStringLiteral("COORDENADA_UTM"), coordenadas);
    // Solicitud passes false for the Dalu and Generico layouts, which drops COOR_ORDEN.
    if (orden)
        xml.HijoCampo(QStringLiteral("COOR_ORDEN"), QStringLiteral("id"));
    xml.HijoCampo(QStringLiteral("PUNTO_REFERENCIA"), QStringLiteral("pun"));
    xml.HijoCampo(QStringLiteral("NORTE"), QStringLiteral("n"));
    xml.HijoCampo(QStringLiteral("ESTE"), QStringLiteral("e"));
    xml.CerrarNodo();
}

void Conservador(TXML &xml, const Filas &inscripciones, const Filas &certificados)
{
    // Both groups use the same node name CONSERVADOR and differ only in their children; an empty
    // table writes no node at all.
    if (!inscripciones.vacia()) {
        inscripciones.nodo(xml, QStringLiteral("CONSERVADOR"), [&] {
            inscripciones.campo(xml, QStringLiteral("CONS_CODIGO"), QStringLiteral("id"));
            inscripciones.campo(xml, QStringLiteral("CONS_FOJAS"), QStringLiteral("foj"));
            inscripciones.campo(xml, QStringLiteral("CONS_NUMERO"), QStringLiteral("num"));
            inscripciones.campo(xml, QStringLiteral("CONS_CONSERVADOR"), QStringLiteral("con"));
            inscripciones.campo(xml, QStringLiteral("CONS_AGNO"), QStringLiteral("ano"));
        });
    }
    if (!certificados.vacia()) {
        certificados.nodo(xml, QStringLiteral("CONSERVADOR"), [&] {
            certificados.campo(xml, QStringLiteral("CONS_CODIGO"), QStringLiteral("id"));
            certificados.campo(xml, QStringLiteral("CONS_CERTBN"), QStringLiteral("cer"));
            certificados.campo(xml, QStringLiteral("CONS_FECHA"), QStringLiteral("fec"));
        });
    }
}

// --- the head of a bound form

namespace {

using componentes::campo;
using componentes::texto;

QString textoEditOpcional(const TFormDescrito *form, const QString &nombre)
{
    const QLineEdit *e = componentes::alDia(findComponent<QLineEdit>(form, nombre));
    // A missing edit yields an empty string, so the leaf is still written, empty.
    return e ? e->text() : QString();
}

} // namespace

Cabecera CabeceraEstudio(bool lugar)
{
    // Studies take FECHA and the signature city by the field rule; lugar adds LUGAR.
    Cabecera cabecera;
    cabecera.fechaYCiudadPorCampo = true;
    cabecera.lugar = lugar;
    return cabecera;
}

void Formulario(TXML &xml, TFormDescrito *form, Dataset *ppal, const Cabecera &cabecera)
{
    const TCustomMDIChild *padre = form->Padre();
    // FORMULARIO is left open, and Exportacion closes it after PREDIO.
    xml.AbrirNodo(QStringLiteral("FORMULARIO"), ppal);
    xml.Hijo(QStringLiteral("TISO_CODIGO"), form->CodigoIntercambio());
    xml.Hijo(QStringLiteral("VERSION"), GetProgramVersion(QString()));
    // TISO_CODIGO_DE needs a parent request form; without one the leaf is omitted.
    if (padre)
        xml.Hijo(QStringLiteral("TISO_CODIGO_DE"), padre->CodigoIntercambio());
    xml.Hijo(QStringLiteral("SOLI_SUP_SOLICITADA"), textoEditOpcional(form, QStringLiteral("edt_sup_afe")));
    xml.Hijo(QStringLiteral("SOLI_SUP_TOTAL"), componentes::textoEdit(form, QStringLiteral("edt_sup")));
    xml.Hijo(QStringLiteral("ESTA_CODIGO"), 1);
    // RESOJUDI appears only when the main table has resJud_tiene, as 1 or 0. RESOJUDI_OBS follows
    // only for 1.
    if (const Field *resJud = campo(ppal, QStringLiteral("resJud_tiene"))) {
        const bool tiene = resJud->AsBoolean();
        xml.Hijo(QStringLiteral("RESOJUDI"), tiene ? 1 : 0);
        if (tiene)
            xml.Hijo(QStringLiteral("RESOJUDI_OBS"), componentes::textoMemo(form, QStringLiteral("mem_resJud_desc")));
    }
    if (padre) {
        const Dataset *padrePpal = form->PadreTabla();
        const Field *fecha = campo(padrePpal, QStringLiteral("fec"));
        const Field *ciudad = campo(padrePpal, QStringLiteral("ciu"));
        // Passing the Field lets the writer apply its field rule rather than a displayed text.
        if (cabecera.lugar)
            xml.Hijo(QStringLiteral("LUGAR"), ciudad); // as the request writes it
        if (cabecera.fechaYCiudadPorCampo)
            xml.Hijo(QStringLiteral("FECHA"), fecha);
        else
            xml.Hijo(QStringLiteral("FECHA"), texto(fecha)); // the request's date as it shows it
        if (cabecera.formulario)
            cabecera.formulario(xml);
        // With firmaEnPredio the signature is written later by Solicitud, inside PREDIO.
        if (!cabecera.firmaEnPredio) {
            if (cabecera.fechaYCiudadPorCampo)
                Firma(xml, padre, ciudad);
            else
                Firma(xml, padre, texto(ciudad));
        }
    } else if (cabecera.formulario) {
        cabecera.formulario(xml);
    }
}

void Predio(TXML &xml, TFormDescrito *form, Dataset *ppal, const Cabecera &cabecera)
{
    // PREDIO is left open so that Solicitud and the caller's body nest inside it.
    xml.AbrirNodo(QStringLiteral("PREDIO"), ppal);
    xml.Hijo(QStringLiteral("PRED_CODIGO"), textoEditOpcional(form, QStringLiteral("edt_cod_pre")));
    const auto valorCombo = [form](const QString &nombre) {
        const DBLookupComboBox *c = componentes::componente<DBLookupComboBox>(form, nombre);
        // A missing combo writes an empty locality leaf.
        return c ? texto(c->field()) : QString();
    };
    xml.Hijo(QStringLiteral("LOCALIDAD.REGION"), valorCombo(QStringLiteral("lcb_reg")));
    xml.Hijo(QStringLiteral("LOCALIDAD.PROVINCIA"), valorCombo(QStringLiteral("lcb_prv")));
    xml.Hijo(QStringLiteral("LOCALIDAD.COMUNA"), valorCombo(QStringLiteral("lcb_com")));
    xml.Hijo(QStringLiteral("NOMBRE"), componentes::textoEdit(form, QStringLiteral("edt_nom_pre")));
    xml.Hijo(QStringLiteral("SUPERFICIE_ET"), componentes::textoEdit(form, QStringLiteral("edt_sup")));
    xml.Hijo(QStringLiteral("SUPERFICIE_SII"), componentes::textoEdit(form, QStringLiteral("edt_sup_sii")));
    xml.Hijo(QStringLiteral("SUPERFICIE_TD"), componentes::textoEdit(form, QStringLiteral("edt_sup_tit")));
    xml.Hijo(QStringLiteral("ACCESO"), componentes::textoMemo(form, QStringLiteral("mem_via")));
    xml.Hijo(QStringLiteral("PRED_ESTADO"), 1);
    if (cabecera.predio)
        cabecera.predio(xml);
}

void Solicitud(TXML &xml, TFormDescrito *form, const Cabecera &cabecera)
{
    const bool generico = cabecera.disposicion == Cabecera::Disposicion::Generico;
    // Generico implies every Dalu rule, then adds its own below.
    const bool dalu = generico || cabecera.disposicion == Cabecera::Disposicion::Dalu;
    // The request is another form, on a connection of its own: its grids and controls do not
    // follow the walk over its tables either.
    const ReadWalk recorrido(form->Padre() ? form->Padre()->ConexionBD : nullptr);
    // The request's tables pass through cursores, which saves their positions; they are put back
    // when it goes out of scope at return.
    componentes::CursoresGuardados cursores;
    // A table of the request: null (and nothing written) when it is missing or closed.
    const auto tabla = [&](const char *sufijo) -> Dataset * {
        Dataset *ds = form->Padre() ? cursores(form->PadreTabla(QLatin1String(sufijo))) : nullptr;
        // A table that is missing, or not active, is null and its node is skipped.
        return ds && ds->Active() ? ds : nullptr;
    };
    if (Dataset *roles = tabla("rol"))
        Roles(xml, roles);
    if (Dataset *propietarios = tabla("pro")) {
        OpcionesPersona opciones = OpcionesPropietarios(false);
        // Sex, signature and phone start off for every layout. Plan then writes PERS_TIPO 1,
        // TIPR_CODIGO 2 and CIUDAD before LOCA_COMUNA. Dalu drops PERS_TIPO, writes TIPR_CODIGO 1
        // and puts LOCA_COMUNA first. Generico also turns sex and signature back on, with SEXO_ID
        // after the city.
        opciones.sexo = opciones.firma = opciones.telefono = false;
        opciones.ciudad = cabecera.ciudadPropietarios;
        if (dalu) {
            opciones.tipo.clear();
            opciones.tipoRegistro = QStringLiteral("1");
            opciones.comunaAntesQueCiudad = true;
        }
        if (generico)
            opciones.sexo = opciones.firma = opciones.sexoTrasDireccion = true;
        Personas(xml, propietarios, opciones);
    }
    if (cabecera.trasPropietarios)
        cabecera.trasPropietarios(xml);
    if (Dataset *coordenadas = tabla("coo"))
        Coordenadas(xml, coordenadas, !dalu);
    if (Dataset *contiguos = tabla("rol_con"))
        RolesContiguos(xml, contiguos);
    if (cabecera.firmaEnPredio && form->Padre())
        Firma(xml, form->Padre(), texto(campo(form->PadreTabla(), QStringLiteral("ciu"))));
}

void Encabezado(TXML &xml, TFormDescrito *form, Dataset *ppal, const Cabecera &cabecera)
{
    Formulario(xml, form, ppal, cabecera);
    Predio(xml, form, ppal, cabecera);
    Solicitud(xml, form, cabecera);
}

QByteArray Exportacion(TFormDescrito *form, const Cabecera &cabecera,
                       const std::function<void(TXML &, componentes::CursoresGuardados &)> &cuerpo)
{
    // The main table is the one componentes::tabla returns for an empty name.
    Dataset *ppal = componentes::tabla(form, QString());
    if (!form->XML || !ppal || !ppal->Active())
        return {};
    TXML &xml = *form->XML;
    xml.Limpiar();
    {
        componentes::CursoresGuardados cursores;
        Encabezado(xml, form, cursores(ppal), cabecera);
        cuerpo(xml, cursores);
    }
    // These close the PREDIO and FORMULARIO that Encabezado left open, so cuerpo must leave the
    // writer at the same depth it found it.
    xml.CerrarNodo(); // PREDIO
    xml.CerrarNodo(); // FORMULARIO
    return xml.Texto();
}

} // namespace NodosPredioXML
