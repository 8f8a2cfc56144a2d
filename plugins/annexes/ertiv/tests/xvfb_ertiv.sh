#!/bin/bash
# A person-like run of the evergreen management norm under Xvfb, driven with xdotool, with
# a screenshot after each step. It proves that the request's property, date, city and
# signatory, a stand in the summary with its eight values (which makes its soil row), its
# characterisation by species, its soil, a cut and a reforestation (its species ticked by
# name in the multi-selection window) keep every value typed in its own column; that
# deleting the stand while its programme names it is refused with the message saying so
# and deletes nothing; that Save, Close and Open keep the norm whole, its surface the
# stand's; and that the exchange file carries each of those values by value (the stand
# with its soil, the characterisation, the cut, the reforestation with the ticked
# species' code), with the same bytes twice. Controls are reached by name and keyboard,
# never by position; CI runs it.
#
# Usage: plugins/annexes/ertiv/tests/xvfb_ertiv.sh [build dir (build)] [screenshot dir (xvfb-shots)]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../../../../tests/xvfb/lib.sh"
xvfb_start "$@"

norma() { working ertiv_res "$1"; }

# Leaves row $2 of grid $1 from its column titled $3, which posts the row.
post() {
  press "Brenvik" "$1" "$2" "$3"
  xdotool key Down; sleep 0.5
  xdotool key Escape
}

register_property
start_with_consultant
new_plantation_plan "Norma de Manejo Tipo Forestal Siempreverde"
choose_property

# 1. A stand in the summary: its soil row comes with it.
press "Brenvik" "Resumen de Rodales" # tree
cell dbgERTIV_res 0 "Rodal Nº" 1
cell dbgERTIV_res 0 "Superficie (ha)" 12
choice dbgERTIV_res 0 "Situación Tipo" "Bosque virgen"
cell dbgERTIV_res 0 "D.M.C (cm)" 48
cell dbgERTIV_res 0 "Pendiente media (%)" 20
cell dbgERTIV_res 0 "% Árboles Dominantes DAP > 40 cm" 35
cell dbgERTIV_res 0 "Nº estratos en el Rodal" 2
choice dbgERTIV_res 0 "Regeneración Natural" "Regular"
post dbgERTIV_res 0 "Rodal Nº"
shot rodal
holds ertiv_res 1 num=1 sup=12.0 sit=1 dmc=48.0 pen=20.0 por=35.0 num_estr=2 reg=2
prints 1 norma "SELECT count(*) FROM ertiv_car_sue WHERE num = '1'" || fail "no soil row for the stand"

# 2. Its characterisation by one species.
press "Brenvik" "Caracterización de los Rodales" # tree
choice dbgERTIV_car 0 "Rodal Nº" 1
choice dbgERTIV_car 0 "Especie" "Ulmo"
cell dbgERTIV_car 0 "Nº árboles por hectárea|< 20 cm DAP > 1.5 m altura|intolerante" 120
cell dbgERTIV_car 0 "Área basa/ ha (m2/ha)|TOTAL|intolerante" "32,5"
post dbgERTIV_car 0 "Rodal Nº"
shot caracterizacion
holds ertiv_car 1 num=1 esp=116.0 nah_m20_int=120.0 ab_tot_int=32.5

# 3. Its soil, in the row made with the stand.
press "Brenvik" "Caracterización de los Suelos" # tree
choice dbgERTIV_car_sue 0 "Profundidad efectiva (cm)" "Profundo"
choice dbgERTIV_car_sue 0 "Tipo de suelo" "Suelo profundo"
choice dbgERTIV_car_sue 0 "Roca" "Sin afloramiento"
post dbgERTIV_car_sue 0 "Tipo de suelo"
shot suelos
holds ertiv_car_sue 1 num=1 prof=4.0 tip_sue=1 roca=1

# 4. A cut and a reforestation of the stand.
press "Brenvik" "Actividades de Corta" # tree
choice dbgERTIV_act_cor 0 "Rodal Nº" 1
cell dbgERTIV_act_cor 0 "Sector de Corta" A
cell dbgERTIV_act_cor 0 "Año de Corta" 2027
choice dbgERTIV_act_cor 0 "Método de Corta" "Corta en fajas"
cell dbgERTIV_act_cor 0 "Area basal a Extraer (m2/ha)" 20
post dbgERTIV_act_cor 0 "Sector de Corta"
shot corta
holds ertiv_act_cor 1 num=1 sec=A ano_cor=2027 met_cor=101 ab=20.0
press "Brenvik" "Actividades de Reforestación" # tree
choice dbgERTIV_act_ref 0 "Rodal Nº" 1
cell dbgERTIV_act_ref 0 "Sector Nº" A
cell dbgERTIV_act_ref 0 "Año de Reforestación" 2028
choice dbgERTIV_act_ref 0 "Método de regeneración" "Plantación"
cell dbgERTIV_act_ref 0 "Densidad de Plantación (pl/ha)" 1100
# Tepa ticked by its name, not the list's first species: its code must reach the file.
press "Brenvik" dbgERTIV_act_ref 0 "Especies a Plantar" boton
tick "Tepa (Laureliopsis philippiana)"
focus_main
post dbgERTIV_act_ref 0 "Sector Nº"
shot reforestacion
holds ertiv_act_ref 1 num=1 sec=A ano_ref=2028 met_reg=41 den=1100.0 "esp=Tepa (Laureliopsis philippiana)"

# 5. The stand cannot go while its programme names it.
press "Brenvik" "Resumen de Rodales" # tree
click_into "Brenvik" dbgERTIV_res 0 "Rodal Nº"
xdotool key ctrl+Delete
message_says "" "Este registro no se puede borrar, por que posee registros asociados"
shot borrar-rechazado
press "" "Aceptar"; sleep 0.5
focus_main
prints 1 norma "SELECT count(*) FROM ertiv_res" || fail "a stand with a programme was deleted"
prints 1 norma "SELECT count(*) FROM ertiv_car" || fail "the stand's characterisation went"

# 6. Save, Close and Open again: the norm comes back whole.
save_document
close_document
reopen_document
press "Brenvik" "Resumen de Rodales" # tree
shot reabierto
for t in ertiv_res ertiv_car ertiv_car_sue ertiv_act_cor ertiv_act_ref; do
  prints 1 norma "SELECT count(*) FROM $t" || fail "$t lost on reopening"
done
prints "12.0" norma "SELECT sup_afe FROM ertiv" || fail "surface to be worked not the stand's"

# 7. Preview, and the exchange file twice: nothing changed, so the same bytes.
preview_document
export_document
exchange_has FORMULARIO.TISO_CODIGO 40 1
exchange_has CARACT_ESPECIE.ESPECIE 116 1
exchange_has ACTIVIDAD.TIPO_ACTIVIDAD 90 1
exchange_node RODAL NUMERO=1 SUPERFICIE=12 SITUACION_TIPO=1 DMC=48 PENDIENTE_MEDIA=20 ARBOL_DOMINANTE=35 \
  NUMERO_ESTRATO=2 REGENERACION=2 PROFUNDIDAD_EFECTIVA=4 TIPO_SUELO_SV=1 TIPO_ROCA=1
exchange_node CARACT_ESPECIE ESPECIE=116 INTOLERANTE_DENS_MENOR_20=120 INTOLERANTE_AB_TOTAL=32,5
exchange_node ACTIVIDAD TIPO_ACTIVIDAD=80 UNIDAD=1 SECTOR=A ANO=2027 METODO_ACTIVIDAD=101 AREA_BASAL=20 SUPERFICIE=12
exchange_node ACTIVIDAD TIPO_ACTIVIDAD=90 UNIDAD=1 SECTOR=A ANO=2028 METODO_ACTIVIDAD=41 DENSIDAD=1100 ESPECIE=115 \
  SUPERFICIE=12
export_again_same_bytes

exit_program
echo "Ertiv person-like run passed; screenshots in $shots"
