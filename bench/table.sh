#!/usr/bin/env bash
# The table of each benchmark case against its floors, from the JSON that
# bench/run.sh wrote to OUTDIR; also written to OUTDIR/table.txt. A program
# without its JSON in OUTDIR is left out.
#
# Usage: bench/table.sh OUTDIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1

# section PROGRAM TITLE CASE=FLOOR...
section() {
  local program=$1 title=$2
  shift 2
  [ -f "$out/$program.json" ] || return 0
  echo "$title"
  python3 "$root/bench/ratios.py" "$out/$program.json" "$@"
}

{
  section calc_bench "== calculation and levy (calc_bench)" \
    BM_BerekenAlles1000=BM_BareLeesPosten1000 BM_BerekenAlles1000=BM_LeesPosten1000 \
    BM_HeffingVerevend50x200=BM_BareLeesVerevend50x200 BM_HeffingVerevend50x200=BM_LeesVerevend50x200 \
    BM_HeffingVerevendOpenSite50x200=BM_BareLeesVerevend50x200 BM_HeffingVerevendOpenSite50x200=BM_HeffingVerevend50x200
  section db_bench "== data layer (db_bench)" BM_OpenRecordset=BM_BareSqliteRead
  section report_bench "== reports (report_bench)" \
    DoelvermWord/200=DocxFloor/doelverm/200 DoelvermWord/200=ZipParts/doelverm/200 \
    DoelvermWord/10000/iterations:1=DocxFloor/doelverm/10000/iterations:1 \
    DoelvermWord/10000/iterations:1=ZipParts/doelverm/10000/iterations:1 \
    DoelvermWord/realistisch=DocxFloor/realistisch \
    InvoerWord/200=DocxFloor/invoer/200 InvoerWord/200=ZipParts/invoer/200 \
    DoelvermScherm/200=SchermDocInEens/200 DoelvermScherm/200=SchermTekstInEens/200 \
    DoelvermScherm/10000/iterations:1=SchermDocInEens/10000/iterations:1 \
    DoelvermScherm/10000/iterations:1=SchermTekstInEens/10000/iterations:1
  section report_bench "-- share of the report that is one part of it (part alone / report)" \
    HeffingInRapport/realistisch=DoelvermWord/realistisch \
    HerlezenDoelverm/200=DoelvermWord/200 \
    HerlezenDoelverm/10000/iterations:1=DoelvermWord/10000/iterations:1 HerlezenInvoer/200=InvoerWord/200 \
    NaBerekeningOud/200=DoelvermWord/200 NaBerekening/200=DoelvermWord/200 \
    NaBerekeningOud/10000/iterations:1=DoelvermWord/10000/iterations:1 \
    NaBerekening/10000/iterations:1=DoelvermWord/10000/iterations:1 RefsUitRijen/invoer/200=InvoerWord/200
  section site_file_bench "== export and import (site_file_bench)" \
    Export/1000=ReadAndWrite/1000 Export/5000=ReadAndWrite/5000 \
    Import/1000=StreamAndInsert/1000 Import/1000=ParseAndInsert/1000 \
    Import/5000=StreamAndInsert/5000 Import/5000=ParseAndInsert/5000
  s=iterations:20/manual_time
  section startup_bench "== start and compaction (startup_bench)" \
    StartToMainWindow/template/$s=BareStartToMainWindow/$s \
    StartToMainWindow/200x100/$s=BareStartToMainWindow/$s StartToMainWindow/800x100/$s=BareStartToMainWindow/$s \
    Compaction/200x100=VacuumInto/200x100 Compaction/200x100=FlushedCopy/200x100 Compaction/200x100=PlainCopy/200x100
  section tree_bench "== cost-item screen (tree_bench)" \
    FrmActOpen/1000=ActFloor/1000 FrmActOpen/1000=BareTree/1000 FrmActOpenEerste/1000=ActFloor/1000 \
    FrmActOpen/10000/iterations:2=ActFloor/10000/iterations:2 FrmActOpen/10000/iterations:2=BareTree/10000/iterations:2 \
    FrmActOpenEerste/10000/iterations:2=ActFloor/10000/iterations:2 \
    FrmActOpenEerste/1000=ActFloorKolom/1000 FrmActOpenEerste/10000/iterations:2=ActFloorKolom/10000/iterations:2
} | tee "$out/table.txt"
