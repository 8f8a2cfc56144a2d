// Edits and grid columns that hold a comma-separated list of items, filled by ticking the
// items in the multi-selection window; and the help window of F1.
#include "tcustommdichild.h"

#include "dataset.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "entrada/consultaseleccionmultiple.h"
#include "entrada/tformmultiseleccion.h"
#include "entrada/tfrmayuda.h"
#include "fallaprogramacion.h"
#include "focoretorno.h"
#include "field.h"
#include "gridcolumn.h"
#include "util_texto.h"
#include "validacion.h"

#include <QAction>
#include <QDate>

namespace {

const QChar kComilla = QLatin1Char('"');

} // namespace

void TCustomMDIChild::SeleccionMultiple(DBEdit *edit, TTipoSeleccionMultiple tipo)
{
    // The edit variant passes false where the grid variant passes true; an empty SQL means there
    // is no list for `tipo`, and nothing is linked.
    const ConsultaLista consulta = ConsultaSeleccionMultiple(tipo, false, QDate::currentDate().year());
    if (consulta.sql.isEmpty())
        return;
    enlazarSeleccion(edit, {consulta, nullptr});
}

void TCustomMDIChild::SeleccionMultiple(DBEdit *edit, Connection *conexion, const QString &sql)
{
    enlazarSeleccion(edit, {{sql, {}}, conexion});
}

void TCustomMDIChild::enlazarSeleccion(DBEdit *edit, const TSeleccionMultiple &seleccion)
{
    // The first action of the edit is its button, so an edit without actions cannot be linked.
    if (!edit || edit->actions().isEmpty()) {
        FallaProgramacion(QStringLiteral("El DBEditEh ") + kComilla + (edit ? edit->objectName() : QString()) + kComilla
                              + QStringLiteral(" no tiene un TEditButtonEh creado en design-time"),
                          "util_eedd", 939);
        return;
    }
    // The index is the entry's position in SeleccionesMultiples; entries are only appended here,
    // so an index stored in the edit's Tag and captured by the lambda keeps pointing at the same
    // entry.
    const int indice = int(SeleccionesMultiples.size());
    SeleccionesMultiples.append(seleccion);
    edit->setProperty("Tag", indice);
    // Read-only, so the list changes only through the selection window.
    edit->setControlReadOnly(true);
    QAction *boton = edit->actions().first();
    connect(boton, &QAction::triggered, this, [this, edit, indice] {
        SeleccionMultipleEditClick(indice, edit->field());
        DevolverFoco(edit);
    });
}

void TCustomMDIChild::SeleccionMultiple(DBGrid *grilla, const QString &campo, TTipoSeleccionMultiple tipo)
{
    const ConsultaLista consulta = ConsultaSeleccionMultiple(tipo, true, QDate::currentDate().year());
    if (consulta.sql.isEmpty())
        return;
    enlazarSeleccion(grilla, campo, {consulta, nullptr});
}

void TCustomMDIChild::SeleccionMultiple(DBGrid *grilla, const QString &campo, const QString &sql, Connection *conexion)
{
    enlazarSeleccion(grilla, campo, {{sql, {}}, conexion});
}

void TCustomMDIChild::enlazarSeleccion(DBGrid *grilla, const QString &campo, const TSeleccionMultiple &seleccion)
{
    if (!grilla)
        return;
    // The entry is appended even when no column matches, and every column whose name matches,
    // ignoring case, shares the same index.
    const int indice = int(SeleccionesMultiples.size());
    SeleccionesMultiples.append(seleccion);
    for (int i = 0; i < grilla->ColumnCount(); ++i) {
        GridColumn *columna = grilla->Columns(i);
        if (columna->FieldName().compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        columna->setTag(indice);
        columna->setButtonStyle(GridColumn::ButtonStyle::Ellipsis);
        columna->OnEditButtonClick = [this](GridColumn *c, bool &handled) {
            handled = SeleccionMultipleEditClick(c->Tag(), c->field());
        };
    }
}

bool TCustomMDIChild::SeleccionMultipleEditClick(int indice, Field *campo)
{
    // A bad link is reported and still counts as handled.
    if (indice < 0 || indice >= SeleccionesMultiples.size() || !campo || !campo->DataSet()) {
        FALLA_PROGRAMACION(QStringLiteral("Selección múltiple sin enlace (") + QString::number(indice) + QLatin1Char(')'));
        return true;
    }
    const TSeleccionMultiple &s = SeleccionesMultiples.at(indice);
    Connection *conexion = s.conexion ? s.conexion : ConexionBDPpal;
    QStringList actuales;
    // A blank field gives an empty list rather than one empty item.
    if (!campo->AsString().trimmed().isEmpty())
        actuales = Explode(campo->AsString(), QStringLiteral(","));
    // No result means the window was cancelled, and the field is left as it was.
    const std::optional<QStringList> elegidos = MultiSeleccion(conexion, s.consulta.sql, actuales, s.consulta.params, window());
    if (!elegidos)
        return true;
    Dataset *ds = campo->DataSet();
    // The dataset is put into Edit unless it is already editing or inserting; if Edit fails, the
    // field is left unchanged.
    if (ds->State() != DatasetState::Edit && ds->State() != DatasetState::Insert && !ds->Edit())
        return true;
    // Items are split on "," but joined with ", "; ticking "A" and "B" writes "A, B".
    const QString lista = Implode(*elegidos, QStringLiteral(", "));
    // A list longer than the field holds is refused whole: a cut list would lose codes.
    if (const QString rechazo = RechazoPorLargo(campo, lista); !rechazo.isEmpty())
        DialogoError(rechazo);
    else if (elegidos->isEmpty())
        campo->Clear();
    else
        campo->setAsString(lista);
    return true;
}

void TCustomMDIChild::MostrarAyuda()
{
    // Modal help window opened with the application folder and this form's help page.
    TfrmAyuda ayuda(window());
    ayuda.DirAplicacion = DirAplicacion;
    ayuda.Pagina = PaginaAyuda();
    ayuda.exec();
}
