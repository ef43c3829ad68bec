# What the other scripts share. Sourcing this file moves to the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(cmake ninja-build g++ googletest)
win32_packages=(g++-mingw-w64-i686-posix wine wine32:i386 qemu-user)
native_packages=(libfftw3-dev qemu-user)

say() { printf '\n== %s\n' "$*"; }

# install_missing PACKAGE...: installs those of the Debian packages that the machine lacks.
install_missing() {
  local package missing=() as_root=()
  for package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  ((EUID == 0)) || as_root=(sudo)
  say "Installing${as_root:+ through sudo}: ${missing[*]}"
  [[ ${missing[*]} != *:i386* ]] || "${as_root[@]}" dpkg --add-architecture i386
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# quietly COMMAND...: shows the command's output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || { printf '%s\n' "$output" >&2; return 1; }
}

# build PRESET [TARGET...]: builds the targets, or everything.
build() {
  local preset=$1
  shift
  say "Building $preset"
  quietly cmake --preset "$preset"
  quietly cmake --build --preset "$preset" --target "${@:-all}"
}
