#!/bin/sh
# Writes the seeds of one fuzz target into a folder (made when missing):
#   tests/fuzz/seeds.sh flv|identify|openwith FOLDER
# run_flv_fuzz.sh and run_fuzz.sh start from them; the test trees replay
# them and their variations (ReplayMain.cpp).
set -eu
target=$1
folder=$2
mkdir -p "$folder"
case $target in
  flv)
    # A VP6 file with audio after its video tag, and a Sorenson one.
    header='FLV\001\005\000\000\000\011\000\000\000\000'
    video_vp6='\011\000\000\002\000\000\000\000\000\000\000\024\000\000\000\000\015'
    video_h263='\011\000\000\002\000\000\000\000\000\000\000\022\000\000\000\000\015'
    audio='\010\000\000\004\000\000\000\000\000\000\000\056ABC\000\000\000\017'
    printf "$header$video_vp6$audio$audio" >"$folder/seed-vp6.flv"
    printf "$header$video_h263$audio" >"$folder/seed-sorenson.flv"
    ;;
  identify)
    # First byte: how many piece lengths follow (here 3: 5, 1 and 17 bytes).
    printf '\003\004\000\020ID_DVD_TITLES=3\nID_DVD_TITLE_1_CHAPTERS=12\r\nID_DVD_TITLE_3_CHAPTERS=4\rID_AID_128_LANG=en\nID_SID_0_LANG=de\nMPlayer 1.5\nID_DVD_TITLE_2_CHAPTERS=99' \
      >"$folder/seed-titles"
    printf '\000ID_AID_129_LANG=fr\nID_SID_1_LANG=\nID_DVD_TITLES=40\n' >"$folder/seed-languages"
    ;;
  openwith)
    # No piece lengths, then two paths; then one length of 3 bytes, one path.
    printf '\000\000\000\000\002\000\000\000\010/v/a.avi\000\000\000\006/b.mp4' >"$folder/seed-two"
    printf '\001\000\002\000\000\000\001\000\000\000\007/c .flv' >"$folder/seed-cut"
    ;;
  *)
    echo "seeds.sh: no target $target" >&2
    exit 2
    ;;
esac
