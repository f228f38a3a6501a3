#!/usr/bin/env bash
# Writes a program's manual page from its own --help, so the page always lists the options,
# arguments and verbs the program takes.
#   manual.sh NAME VERSION SUMMARY SEE_ALSO OUT PROGRAM
# SEE_ALSO: other page names separated by spaces. The window's --help needs no display.
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: manual.sh NAME VERSION SUMMARY SEE_ALSO OUT PROGRAM" >&2; exit 64; }
nombre=$1 version=$2 resumen=$3 vease=$4 salida=$5 programa=$6
ayuda="$(QT_QPA_PLATFORM=offscreen "$programa" --help)"
tmp="$(mktemp "$salida.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
printf '%s\n' "$ayuda" | awk -v nombre="$nombre" -v version="$version" -v resumen="$resumen" -v vease="$vease" '
function cambiar(s, a, b,   r, i) {
  r = ""
  while ((i = index(s, a)) > 0) { r = r substr(s, 1, i - 1) b; s = substr(s, i + length(a)) }
  return r s
}
# Plain text as roff: backslashes and hyphens literal, no line read as a request.
function roff(s) {
  s = cambiar(cambiar(s, "\\", "\\e"), "-", "\\-")
  if (s ~ /^[.\047]/) s = "\\&" s
  return s
}
# "-h, --port <PATH>" as bold names with the argument in italics.
function nombres(s,   i, j) {
  s = roff(s)
  while ((i = index(s, "<")) > 0 && (j = index(substr(s, i), ">")) > 0) {
    j += i - 1
    s = substr(s, 1, i - 1) "\\fI" substr(s, i + 1, j - i - 1) "\\fB" substr(s, j + 1)
  }
  return "\\fB" s "\\fR"
}
function cerrarEntrada() {
  if (cabeza != "") { print ".TP"; print nombres(cabeza); print roff(texto) }
  cabeza = ""; texto = ""
}
# The text between the usage line and the first list: preformatted when indented.
function cerrarDescripcion(   k, fijo) {
  if (parte != "descripcion") return
  parte = ""
  print ".SH DESCRIPTION"
  while (n > 0 && lineas[n] == "") n--
  if (n == 0) { print roff(resumen) "."; return }
  for (k = 1; k <= n; k++) if (lineas[k] ~ /^ /) fijo = 1
  if (fijo) print ".nf"
  for (k = 1; k <= n; k++)
    print (lineas[k] != "" ? roff(lineas[k]) : fijo ? "" : ".PP")
  if (fijo) print ".fi"
}
NR == 1 {
  sub(/^Usage: [^ ]+ ?/, "")
  printf ".TH %s 1 \"\" \"%s %s\" \"User Commands\"\n", toupper(roff(nombre)), roff(nombre), version
  print ".SH NAME"; print roff(nombre) " \\- " roff(resumen)
  print ".SH SYNOPSIS"; print ".B " roff(nombre); print roff($0)
  parte = "descripcion"; next
}
/^Options:$/   { cerrarDescripcion(); cerrarEntrada(); print ".SH OPTIONS"; next }
/^Arguments:$/ { cerrarDescripcion(); cerrarEntrada(); print ".SH ARGUMENTS"; next }
parte == "descripcion" { lineas[++n] = $0; next }
/^  [^ ]/ {
  cerrarEntrada()
  linea = substr($0, 3)
  if ((i = index(linea, "  ")) > 0) {
    cabeza = substr(linea, 1, i - 1); texto = substr(linea, i); sub(/^ +/, "", texto)
  } else { cabeza = linea; texto = "" }
  next
}
/^   / { sub(/^ +/, ""); texto = (texto == "" ? $0 : texto " " $0); next }
/^$/   { cerrarEntrada(); next }
END {
  cerrarDescripcion(); cerrarEntrada()
  k = split(vease, otras, " ")
  if (k > 0) {
    print ".SH SEE ALSO"
    for (i = 1; i <= k; i++) printf "\\fB%s\\fR(1)%s\n", roff(otras[i]), (i < k ? "," : "")
  }
}' > "$tmp"
mv "$tmp" "$salida"
trap - EXIT
