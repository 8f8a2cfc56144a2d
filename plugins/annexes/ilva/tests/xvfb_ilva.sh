#!/bin/bash
# A person-like run of the windbreak soil-recognition study under Xvfb, driven with
# xdotool, with a screenshot after each step. It proves that the DORVO request's property,
# date, city and signatory, the degradation, two sectors, two curtains of sector 1 (each
# making its rows when posted), the species (ticked by name), plant and spacing of two
# rows and a protection measure are kept in their own columns; that lowering the first
# curtain to two rows keeps what its rows hold; that deleting the second curtain after Yes
# takes its rows; that deleting sector 1, which a curtain names, is refused with the
# message saying so; that Save, Close and Open keep the study and the exchange file
# carries the sector, the curtain, each of its rows with its own spacing, plant and
# species, the measure and the request by value, with the same bytes twice; and that a
# paste from another program, a cell left open before Ctrl+G and Ctrl+S right after typing
# keep what was typed. Controls are reached by name and keyboard, never by position; CI
# runs it.
#
# Usage: plugins/annexes/ilva/tests/xvfb_ilva.sh [build dir (build)] [screenshot dir (xvfb-shots)]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../../tests/xvfb/lib.sh"
xvfb_start "$@"

study() { working ilva_car "$1"; }

# Sector $2 typed in row $1 of the sectors grid, each list's first entry chosen.
sector() {
  type_into "Brenvik" dbgILVA_uso "$1" "Nº Sector" "$2"; xdotool key Return
  xdotool type --delay 40 "$(sqlite3 "$db" "SELECT att_descripcion FROM atributotipo WHERE att_tipo=6 LIMIT 1")"
  xdotool key Return Return
  xdotool type --delay 40 "$(sqlite3 "$db" "SELECT att_descripcion FROM atributotipo WHERE att_tipo=12 LIMIT 1")"
  xdotool key Return Return
  xdotool type --delay 40 "$(sqlite3 "$db" "SELECT clas_descripcion FROM clase WHERE clas_codigo > 0 LIMIT 1")"
  xdotool key Return Return Return # the last column posts the row
  sleep 0.5
}

# Curtain $3 of sector $2 with $4 rows typed in row $1 of the curtains grid, a new row
# appended with Down after the last one when it is not the first.
curtain() {
  if [[ $1 != 0 ]]; then
    press "Brenvik" dbgILVA_car $(($1 - 1)) "Año de Plantación"
    xdotool key Down
    sleep 0.5
  fi
  type_into "Brenvik" dbgILVA_car "$1" "Nº Sector" "$2"; xdotool key Return
  for v in "$3" 10 "0,8" "$4" 3 2025; do
    xdotool type --delay 40 "$v"; xdotool key Return
  done
  sleep 0.5
}

# Row $1 of the current curtain's rows: species $2 ticked by its name, the plant type
# that is entry $3 (from 0) of its list, and spacing $4.
row_of_trees() {
  press "Brenvik" dbgILVA_car_det "$1" "Especie(s)" # its "..." shows in the current cell
  press "Brenvik" dbgILVA_car_det "$1" "Especie(s)" boton
  tick "$2"
  press "Brenvik" dbgILVA_car_det "$1" "Tipo de planta"
  xdotool type --delay 40 \
    "$(sqlite3 "$db" "SELECT tipo_descripcion FROM tipo WHERE titi_codigo=3 ORDER BY tipo_codigo LIMIT 1 OFFSET $3")"
  xdotool key Return Return
  xdotool type --delay 40 "$4"; xdotool key Return
}

register_property
start_with_consultant
new_plantation_plan "Reconocimiento de Suelos para Cortinas Cortavientos"
choose_property

# 1. The degradation of the soil.
press "Brenvik" "Estado de degradación o peligro de erosión del suelo a proteger" # tree
type_into "Brenvik" mem_est_deg "Erosion eolica en lomajes arenosos"
shot degradacion

# 2. Two sectors.
press "Brenvik" "Uso actual de los terrenos a reconocer" # tree
sector 0 1
sector 1 2
xdotool key Escape
shot sectores
prints "1,2" working ilva_uso "SELECT group_concat(num_sect) FROM ilva_uso" || fail "sectors not saved"
holds ilva_uso "num_sect = '1'" tip_veg=1 uso=1 cap_uso=1

# 3. Two curtains of sector 1: three rows and two rows, made when each is posted.
press "Brenvik" "Características de las cortinas cortavientos a establecer" # tree
curtain 0 1 1 3
shot cortina-1
curtain 1 1 2 2
shot cortinas
prints "1/1/3,1/2/2" study "SELECT group_concat(num_sect || '/' || num_cort || '/' || num_hil) FROM ilva_car" \
  || fail "curtains not saved"
holds ilva_car "num_cort = 1" num_sect=1 sup=10.0 long=0.8 num_hil=3 dis=3.0 ano=2025
prints "1,2,3" study "SELECT group_concat(hil) FROM ilva_car_det WHERE Id_car = 1" || fail "no rows for curtain 1"
prints 2 study "SELECT count(*) FROM ilva_car_det WHERE Id_car = 2" || fail "no rows for curtain 2"

# 4. The first two rows of curtain 1: each its species, plant and spacing, none the
# list's first nor the row's number.
click_into "Brenvik" dbgILVA_car 0 "Cortina Nº"
row_of_trees 0 "Eucalipto (Eucalyptus globulus)" 0 "2,5"
row_of_trees 1 "Eucalipto nitens (Eucalyptus nitens)" 1 "3,5"
press "Brenvik" dbgILVA_car 1 "Cortina Nº" # leaving the rows posts the row
shot hileras
holds ilva_car_det "Id_car = 1 AND hil = 1" "esp=Eucalipto (Eucalyptus globulus)" tip_pla=1 dis=2.5
holds ilva_car_det "Id_car = 1 AND hil = 2" "esp=Eucalipto nitens (Eucalyptus nitens)" tip_pla=2 dis=3.5

# 5. Curtain 1 lowered to two rows: they keep what they hold.
click_into "Brenvik" dbgILVA_car 0 "Nº de hileras"
xdotool key ctrl+a; xdotool type --delay 40 "2"; xdotool key Return
press "Brenvik" dbgILVA_car 1 "Cortina Nº" # leaving the row posts it
sleep 0.5
shot menos-hileras
prints "1,2" study "SELECT group_concat(hil) FROM ilva_car_det WHERE Id_car = 1" || fail "curtain 1 does not have two rows"
holds ilva_car_det "Id_car = 1 AND hil = 1" "esp=Eucalipto (Eucalyptus globulus)" tip_pla=1 dis=2.5
holds ilva_car_det "Id_car = 1 AND hil = 2" "esp=Eucalipto nitens (Eucalyptus nitens)" tip_pla=2 dis=3.5

# 6. Curtain 2 goes with its rows.
click_into "Brenvik" dbgILVA_car 1 "Cortina Nº"
xdotool key ctrl+Delete
focus_window "Confirmaci" || fail "no question before deleting curtain 2"
press "Confirmaci" "Sí"
focus_main
sleep 0.5
shot cortina-borrada
prints 1 study "SELECT count(*) FROM ilva_car" || fail "curtain 2 not deleted"
prints 0 study "SELECT count(*) FROM ilva_car_det WHERE Id_car = 2" || fail "the rows of curtain 2 were left behind"

# 7. Sector 1 cannot go: its curtain names it.
press "Brenvik" "Uso actual de los terrenos a reconocer" # tree
click_into "Brenvik" dbgILVA_uso 0 "Nº Sector"
xdotool key ctrl+Delete
message_says "" "Este registro no se puede borrar, por que posee registros asociados"
shot sector-rechazado
press "" "Aceptar"
focus_main
prints 2 working ilva_uso "SELECT count(*) FROM ilva_uso" || fail "sector 1 was deleted"

# 8. A protection measure.
press "Brenvik" "Medidas de protección" # tree
type_into "Brenvik" mem_mepr_sue "Labranza minima"
shot medidas

# 9. Save, Close and Open again: the study comes back whole.
save_document
holds ilva 1 "est_deg=EROSION EOLICA EN LOMAJES ARENOSOS" "mepr_sue=LABRANZA MINIMA"
close_document
reopen_document
press "Brenvik" "Características de las cortinas cortavientos a establecer" # tree
shot reabierto
prints 2 study "SELECT count(*) FROM ilva_car_det" || fail "rows lost on reopening"
prints "10.0" study "SELECT sup_afe FROM ilva" || fail "protected surface not saved"

# 10. Preview, and the exchange file twice: the same bytes.
preview_document
export_document
exchange_node SECTOR NUMERO=1 TIPO_VEGETACION=1 USO_ACTUAL=1 CLASE_CAP_USO=1 SUPERFICIE=10
exchange_node ACTIVIDAD TIPO_ACTIVIDAD=100 UNIDAD=1 ACSO_CORTINA=1 SUPERFICIE=10 ACSO_LONGITUD=0,8 AREA_BASAL=2 \
  ACSO_AREA_RESIDUAL=3 ANO=2025 ESPECIE=2 ESPECIE=3
exchange_node HILERA NUM_HILERA=1 DIST_IN_HILERA=2,5 TIPO_PLANTA=1 ESPECIE=2
exchange_node HILERA NUM_HILERA=2 DIST_IN_HILERA=3,5 TIPO_PLANTA=2 ESPECIE=3
exchange_has MEDIDA_PROTECCION.DESCRIPCION "LABRANZA MINIMA"
export_again_same_bytes

# 11. What is typed is kept: a text pasted from another program into an untouched memo, a
# curtain's surface left open in its cell when Ctrl+G saves, and Ctrl+S right after typing
# a measure, answered Yes; each read back from the document.
press "Brenvik" "Medidas de protección" # tree
paste_into "Brenvik" mem_mepr_cur "Franja de 10 m sin intervenir"
shot memo-pegado
press "Brenvik" "Características de las cortinas cortavientos a establecer" # tree
cell_left_open dbgILVA_car 0 "Superficie a proteger por efecto de la cortina (ha)" 12
shot celda-abierta
save_document
holds ilva 1 "mepr_cur=Franja de 10 m sin intervenir"
holds ilva_car "Id_car = 1" sup=12.0
press "Brenvik" "Medidas de protección" # tree
type_into "Brenvik" mem_mepr_veg "Cerco perimetral"
exit_saving
restart_and_reopen
holds ilva 1 "mepr_cur=Franja de 10 m sin intervenir" "mepr_veg=CERCO PERIMETRAL"
holds ilva_car "Id_car = 1" sup=12.0

exit_program
echo "Ilva person-like run passed; screenshots in $shots"
