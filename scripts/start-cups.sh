#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the print service the printing tests use: a running cupsd with a
# PDF printer (the cups-pdf backend) as the system's default printer.
# Safe to run again: only what is missing is started or added.
#
# The PDF file of a printed job goes to /var/spool/cups-pdf/out/<user>, named
# after the job title without its extension; the tests read the place from
# the Out setting of cups-pdf.conf. Needs root; exits non-zero otherwise, and
# the printing tests then skip.
set -euo pipefail

printer=PDF
out_root=/var/spool/cups-pdf/out
conf=/etc/cups/cups-pdf.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

fail() {
  echo "start-cups: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  fail "needs root to start cupsd and add the PDF printer"
fi
for tool in cupsd lpadmin lpstat cupsenable cupsaccept; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || fail "$tool is missing; run scripts/install-deps.sh"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing; run scripts/install-deps.sh"
[ -f "$ppd" ] || fail "$ppd is missing; run scripts/install-deps.sh"
export PATH="$PATH:/usr/sbin"

# cups-pdf: one output directory per user under a fixed root, the file named
# after the job's own title (extension cut, no job number added).
set_option() {
  local key=$1 value=$2
  if grep -qE "^[#[:space:]]*${key}[[:space:]]" "$conf"; then
    sed -i -E "s|^[#[:space:]]*${key}[[:space:]].*|${key} ${value}|" "$conf"
  else
    echo "${key} ${value}" >>"$conf"
  fi
}
[ -f "$conf" ] || : >"$conf"
set_option Out "${out_root}/\${USER}"
set_option AnonDirName "${out_root}/ANONYMOUS"
set_option TitlePref 1
set_option Label 0
mkdir -p "$out_root"
chmod 0755 "$out_root"

service_up() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! service_up; then
  mkdir -p /run/cups /var/spool/cups /var/cache/cups /var/log/cups
  cupsd || fail "cupsd did not start"
  for _ in $(seq 1 50); do
    service_up && break
    sleep 0.2
  done
  service_up || fail "cupsd started but does not answer"
fi

if ! lpstat -p "$printer" >/dev/null 2>&1; then
  lpadmin -p "$printer" -v cups-pdf:/ -P "$ppd" -E 2>&1 | grep -v -i "deprecated" >&2 || true
  lpstat -p "$printer" >/dev/null 2>&1 || fail "the printer $printer could not be added"
fi
cupsenable "$printer"
cupsaccept "$printer"
if ! lpstat -d 2>/dev/null | grep -q ": ${printer}\$"; then
  lpadmin -d "$printer"
fi
echo "start-cups: cupsd running, default printer $printer, PDF output in ${out_root}/<user>"
