# Sourced by the Wine tests of the Windows build: the Wine this run uses, in a prefix of the run's
# own (tests/win32/wine_prefix makes it once per ctest run), and what skips a test.
#   source wine_env.sh PREFIX_FOLDER
sora_wine_folder=$1
export WINEPREFIX=$sora_wine_folder/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko to offer to install, no sound driver to look for.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d"
# Wine turns the command line and the environment from the Unix locale's encoding into UTF-16:
# Japanese names reach the program whole only from a UTF-8 locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY
# The player is named in Japanese, as many are: Wine names the profile folder (and so %APPDATA%,
# %TEMP% and the rest) after $USER, for the whole prefix.
export USER=ソラミナ太郎 LOGNAME=ソラミナ太郎

# Exits 77 (skipped) with the reason when a file the test needs is not there.
sora_need() {
  local file=$1 why=$2
  if [ ! -e "$file" ]; then
    echo "skipped: $why ($file)"
    exit 77
  fi
}
sora_need_wine() {
  command -v wine >/dev/null || { echo "skipped: Wine is not installed (Debian: wine, wine64; scripts/setup --test)"; exit 77; }
  sora_need "$WINEPREFIX/system.reg" "the run's Wine prefix was not made (the WinePrefix fixture)"
}
