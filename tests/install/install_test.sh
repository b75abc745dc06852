#!/usr/bin/env bash
# The installed program as a user and the packaging tools see it: the staged tree's layout, the
# desktop entry, metainfo and man pages through their validators, the first start seeding an empty
# home and a later start keeping the user's files, and the Debian package through lintian.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

for f in bin/vetra bin/vetra-cli bin/vetra-cli-qt \
         share/applications/vetra.desktop share/metainfo/org.vetra.Vetra.metainfo.xml \
         share/icons/hicolor/scalable/apps/vetra.svg share/man/man1/vetra.1.gz share/man/man1/vetra-cli.1.gz \
         share/doc/vetra/copyright share/doc/vetra/changelog.gz \
         share/vetra/Config/UI share/vetra/keyboard/Default share/vetra/Conv/GB2Big5 share/vetra/Conv/Big52GB \
         share/vetra/translations/vetra_zh_TW.qm share/vetra/translations/vetra_en.qm \
         share/vetra/BBSList share/vetra/BBSList.zh_TW share/vetra/BBSList.en \
         share/vetra/help.html share/vetra/help.zh_TW.html share/vetra/help.en.html \
         share/vetra/Config/UI.zh_CN share/vetra/Config/UI.zh_TW share/vetra/Config/UI.en; do
  [ -f "$usr/$f" ] || fail "missing $f"
done
for n in 16 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${n}x$n/apps/vetra.png
  [ "$(identify -format '%wx%h' "$png")" = "${n}x$n" ] || fail "$png is not ${n}x$n"
done
[ -x "$usr/bin/vetra" ] && [ -x "$usr/bin/vetra-cli" ] || fail "programs not executable"
# An installed program is never portable: nothing may ship a Config folder beside it.
[ ! -e "$usr/bin/Config" ] || fail "bin/Config would make the installed program portable"

desktop-file-validate "$usr/share/applications/vetra.desktop"
grep -q '^MimeType=.*x-scheme-handler/telnet;' "$usr/share/applications/vetra.desktop" || fail "no telnet handler"
grep -q '^MimeType=.*x-scheme-handler/bbs;' "$usr/share/applications/vetra.desktop" || fail "no bbs handler"
appstreamcli validate --no-net "$usr/share/metainfo/org.vetra.Vetra.metainfo.xml" >/dev/null
for page in vetra vetra-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

# The installed vetra-cli finds its tables in share/vetra (beside nothing of the build tree).
[ "$(printf '\xb9\xfa' | "$usr/bin/vetra-cli" convert --to big5 | od -An -tx1 | tr -d ' \n')" = "b0ea" ] \
  || fail "installed vetra-cli does not convert 国 to 國"

# Scripts: the examples are shipped, and the installed vetra-cli finds the engine module in the
# library folder and runs a script against a host on 127.0.0.1.
for f in login.js checkin.js articles.js; do [ -f "$usr/share/vetra/scripts/$f" ] || fail "missing scripts/$f"; done
[ -n "$(find "$usr/lib" -name libvetra_script_engine.so)" ] || fail "the script engine module is not installed"
[ -n "$(find "$usr/lib" -name libvetra_ssh.so)" ] || fail "the SSH module is not installed"
[ -n "$(find "$usr/lib" -name libvetra_net.so)" ] || fail "the network module is not installed"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
socat TCP-LISTEN:"$port",bind=127.0.0.1,reuseaddr,fork SYSTEM:'printf "hello board"; sleep 5' &
spid=$!
for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null && break; sleep 0.1; done
printf 'vetra.waitFor("hello").then(m => { vetra.log(m ? "saw " + m[0] : "nothing"); vetra.exit(0); });' >"$work/s.js"
said=$(HOME=$work/scripthome "$usr/bin/vetra-cli" script "$work/s.js" 127.0.0.1:"$port" --seconds 20 2>"$work/script.err") || true
kill "$spid" 2>/dev/null; wait "$spid" 2>/dev/null || true
[ "$said" = "saw hello" ] || fail "installed vetra-cli script said '$said': $(cat "$work/script.err")"

# First start in an empty home, then an upgrade: a later start with newer shipped files.
home=$work/home
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
start() {
  HOME=$home XDG_CONFIG_HOME= XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen \
    "$usr/bin/vetra" >"$work/vetra.log" 2>&1 &
  pid=$!
  # The instance socket appears once start-up has seeded the folder and read the settings.
  for _ in $(seq 150); do
    [ -n "$(find "$work/run" -type s 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -n "$(find "$work/run" -type s)" ] || fail "vetra did not start: $(cat "$work/vetra.log")"
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
start
user=$home/.config/vetra
cmp -s "$user/keyboard/Default" "$usr/share/vetra/keyboard/Default" || fail "first start did not seed keyboard/Default"
cmp -s "$user/Config/UI" "$usr/share/vetra/Config/UI" || fail "first start did not seed Config/UI"
cmp -s "$user/Conv/GB2Big5" "$usr/share/vetra/Conv/GB2Big5" || fail "first start did not seed Conv/GB2Big5"
[ ! -e "$user/translations" ] || fail "first start copied the translations into the user's folder"
cmp -s "$user/BBSList" "$usr/share/vetra/BBSList" || fail "a first start in the C locale did not seed the simplified site list"
[ ! -e "$user/BBSList.en" ] || fail "first start copied the other languages' site lists"

printf 'the user edited this key map' >"$user/keyboard/Default"
printf 'a newer shipped key map' >"$usr/share/vetra/keyboard/Default"
printf 'shipped only by the new version' >"$usr/share/vetra/keyboard/Added"
start
[ "$(cat "$user/keyboard/Default")" = "the user edited this key map" ] || fail "an upgrade overwrote the user's key map"
[ -f "$user/keyboard/Added" ] || fail "an upgrade did not add the new shipped file"

# The Debian package: built from the same rules, free of lintian errors, installable here.
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pkg/vetra_*.deb)
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/vetra$' <<<"$contents" || fail "package lacks /usr/bin/vetra"
grep -q ' ./usr/share/vetra/Conv/GB2Big5$' <<<"$contents" || fail "package lacks the shipped tables"
grep -q 'fonts-wqy-zenhei' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "package does not depend on the CJK font"
grep -q 'lrzsz' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "package does not depend on lrzsz (rz and sz for files)"
# Without Qt's own texts the file dialog of a Chinese program speaks English ("Folder").
grep -q 'qt6-translations-l10n' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "package does not depend on Qt's translations"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian reports errors: $(cat "$work/lintian.log")"
apt-get install --simulate -q "$deb" >/dev/null 2>&1 || fail "package dependencies cannot be met: $(apt-get install --simulate "$deb" 2>&1 | tail -3)"
echo "install tree, seeding and package: ok"
