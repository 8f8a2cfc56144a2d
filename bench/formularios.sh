#!/bin/bash
# Runs bench_formularios one form and size per process and prints, per form, size and
# operation: time, floor, ratio to the floor and growth per 10x rows (the time's growth
# from the size before, scaled to a tenfold growth of the form's rows).
#   bench/formularios.sh <build dir> [form regex, e.g. 'Coba|Lumo']
set -euo pipefail
build=${1:?build dir}
formas=${2:-.}
bench="$build/bench/bench_formularios"
salida=$(mktemp -d)
trap 'rm -rf "$salida"' EXIT

formularios="Kelu Vorda Dalu Tisa Ertiv Harpe Coba Jorev Eska Ilva Zuri Pelto Kifo Fenra Bexa Duvi Yolva Trozel Wiro
    Dorvo Ferun KeluVorda Lumo LumoSrx LumoPlg"
# Rows of the form's biggest table; Dalu stands x plots x trees, Wiro properties.
declare -A tamanos=([Dalu]="5/4/3 20/10/10 50/40/30" [Wiro]="2/1/1 20/1/1 200/1/1")
for forma in $formularios; do
    [[ $forma =~ $formas ]] || continue
    t_forma=${tamanos[$forma]:-"10/1/1 100/1/1 1000/1/1"}
    for t in $t_forma; do
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bench" --benchmark_filter="^$forma/[A-Za-z]+/$t/" \
            --benchmark_format=json --benchmark_out="$salida/$forma-${t//\//x}.json" \
            --benchmark_out_format=json > /dev/null 2>"$salida/$forma-${t//\//x}.log" \
            || { echo "$forma $t: exit $?" >&2; tail -5 "$salida/$forma-${t//\//x}.log" >&2; }
    done
done

python3 - "$salida" <<'EOF'
import glob, json, math, sys
filas = []
for archivo in sorted(glob.glob(sys.argv[1] + "/*.json")):
    for b in json.load(open(archivo))["benchmarks"]:
        forma, op, *tam = b["name"].split("/")
        tam = [t for t in tam if not t.startswith("iterations") and not t.startswith("manual")]
        filas.append(dict(forma=forma, op=op, tam="x".join(tam) if forma == "Dalu" else tam[0],
                          rows=b.get("rows", 0), ms=b.get("slowest_page_ms" if op == "Pages" else "real_time", 0), suelo=b.get("floor_ms", 0),
                          x=b.get("x_floor", 0), error=b.get("error_message", "")))
orden = {"Xml": 0, "File": 1, "Print": 2, "Compose": 3, "Pages": 4, "Open": 5}
filas.sort(key=lambda f: (f["forma"], orden.get(f["op"], 9), [int(t) for t in f["tam"].split("x")]))
print("| form | size | rows | operation | time ms | floor ms | ratio | growth per 10x |")
print("|---|---|---|---|---|---|---|---|")
antes = {}
for f in filas:
    clave = (f["forma"], f["op"])
    crec = ""
    p = antes.get(clave)
    if p and p["rows"] > 0 and f["rows"] > p["rows"] and p["ms"] > 0 and not f["error"]:
        crec = "%.1f" % ((f["ms"] / p["ms"]) ** (1 / math.log10(f["rows"] / p["rows"])))
    antes[clave] = f
    if f["error"]:
        print("| %s | %s | %d | %s | error: %s | | | |" % (f["forma"], f["tam"], f["rows"], f["op"], f["error"]))
        continue
    medida = "slowest page" if f["op"] == "Pages" else ""
    print("| %s | %s | %d | %s | %.1f%s | %.1f | %.2f | %s |" % (
        f["forma"], f["tam"], f["rows"], f["op"], f["ms"], " (" + medida + ")" if medida else "", f["suelo"], f["x"], crec))
EOF
