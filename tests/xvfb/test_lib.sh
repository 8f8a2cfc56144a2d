#!/bin/bash
# The person-like runs' own checks (lib.sh), on a small exchange file written here: an
# element found by the values of its own leaves, a value exchanged between two of its tags
# named with the tag that holds it, a ticked species among repeated tags; and a window that
# never comes failing within its bound, naming itself, where it used to wait forever.
# Runs under an X server (ctest starts it with xvfb-run).
set -uo pipefail
source "$(dirname "$(realpath "$0")")/lib.sh"
shot() { :; }
casos=0 fallos=0
intercambio=$(mktemp)
trap 'rm -f "$intercambio"' EXIT

# Writes the exchange file from the lines given (UTF-8 here; ISO-8859-1 with CR LF there).
archivo() {
  printf '%s\r\n' "#@" "" "" "#@1|H|40" "" "$@" | iconv -f UTF-8 -t ISO-8859-1 >"$intercambio"
}
# Checks that "${@:2}" passes ($1 = pasa) or fails with a message holding $1.
caso() {
  local esperado=$1 salida estado=0
  shift
  casos=$((casos + 1))
  salida=$("$@" 2>&1) || estado=$?
  if [[ $esperado == pasa ]]; then
    [[ $estado == 0 ]] && return 0
    echo "'$*' failed: $salida"
  else
    [[ $estado != 0 && $salida == *"$esperado"* ]] && return 0
    echo "'$*' (status $estado) does not fail saying '$esperado': $salida"
  fi
  fallos=$((fallos + 1))
}

archivo "<FORMULARIO>" "    <FORMULARIO.FECHA>10-12-2026</FORMULARIO.FECHA>" \
  "    <RODAL>" "        <RODAL.NUMERO>1</RODAL.NUMERO>" "        <RODAL.DMC>20</RODAL.DMC>" \
  "        <RODAL.PENDIENTE_MEDIA>48</RODAL.PENDIENTE_MEDIA>" "    </RODAL>" \
  "    <RODAL>" "        <RODAL.NUMERO>2</RODAL.NUMERO>" "        <RODAL.DMC>30</RODAL.DMC>" "    </RODAL>" \
  "    <ACTIVIDAD>" "        <ACTIVIDAD.CONDICION_ESTIMADA>AÑO 2027</ACTIVIDAD.CONDICION_ESTIMADA>" \
  "        <ACTIVIDAD.ESPECIE>2</ACTIVIDAD.ESPECIE>" "        <ACTIVIDAD.ESPECIE>115</ACTIVIDAD.ESPECIE>" \
  "        <HILERA>" "            <HILERA.NUM_HILERA>1</HILERA.NUM_HILERA>" "        </HILERA>" \
  "    </ACTIVIDAD>" "</FORMULARIO>"
caso pasa exchange_node RODAL NUMERO=2 DMC=30
caso pasa exchange_node ACTIVIDAD "CONDICION_ESTIMADA=AÑO 2027" ESPECIE=115 ESPECIE=2
# The two columns swapped: named by value, with the tag each value went to.
caso "in the closest one (1 of 2) DMC is '20', not 48 ('48' is in PENDIENTE_MEDIA)" \
  exchange_node RODAL NUMERO=1 DMC=48 PENDIENTE_MEDIA=20
caso "ESPECIE is '2/115', not 116" exchange_node ACTIVIDAD ESPECIE=116
# A leaf of a nested element is not its parent's.
caso "NUM_HILERA is missing, not 1" exchange_node ACTIVIDAD NUM_HILERA=1
caso "the exchange file holds no CONDUCTOR" exchange_node CONDUCTOR COND_RUT=7654321

# A window that never comes: the run fails within the bound, naming it.
desde=$SECONDS
caso "no window 'Guardar como' within 2 seconds" window "Guardar como" 2
((SECONDS - desde < 15)) || { echo "window waited $((SECONDS - desde)) s"; fallos=$((fallos + 1)); }

echo "$((casos - fallos)) passed, $fallos failed"
((fallos == 0))
