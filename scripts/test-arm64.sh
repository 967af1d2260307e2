#!/usr/bin/env bash
# The arm64 (phone CPU) build and its tests under emulation, on a Debian 12 amd64 machine:
# adds the arm64 architecture, installs the cross compiler, qemu-user-static and the :arm64
# packages, builds the `arm64` preset, runs every test under qemu-user (screen tests with Mesa's
# softpipe in a small Xvfb screen) and a headless battle on both CPUs, comparing their summary
# lines. Not part of CI: it changes the machine's package set and takes long on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

echo "== packages =="
bash scripts/install-deps.sh
dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo_cmd[@]}" dpkg --add-architecture arm64
arm64_libs=(libsdl2-dev libsdl2-ttf-dev libbullet-dev librecast-dev libopenal-dev libsqlite3-dev libspdlog-dev
  libfmt-dev libstb-dev libfreetype-dev libgles-dev libegl-dev libgtest-dev libgmock-dev libgl1-mesa-dri)
wanted=(g++-aarch64-linux-gnu qemu-user-static python3 "${arm64_libs[@]/%/:arm64}")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

echo "== native build (for the comparison) =="
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target tankbattle navmeshes

echo "== arm64 build =="
start=$(date +%s)
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
echo "arm64 build: $(($(date +%s) - start)) s"

echo "== arm64 tests under qemu-user =="
# llvmpipe crashes under qemu on the first frame; softpipe draws the same pictures, slowly.
export GALLIUM_DRIVER=softpipe
start=$(date +%s)
ctest --preset arm64 -j "$jobs" --timeout 1200
echo "arm64 tests: $(($(date +%s) - start)) s"

echo "== the same seed on both CPUs =="
qemu=$(command -v qemu-aarch64-static)
# Baked navmeshes: the same geometry gives the same cache key on both CPUs.
native_keys=$(ls build/ci/navmesh | sort)
arm64_keys=$(ls build/arm64/navmesh | sort)
echo "navmesh keys amd64: $(echo $native_keys)"
echo "navmesh keys arm64: $(echo $arm64_keys)"
if [ "$native_keys" != "$arm64_keys" ]; then
  echo "test-arm64: the navmesh keys differ: some geometry input depends on the CPU" >&2
  exit 1
fi
# A short autoplay run must agree to the millimetre; a long battle only in kind: Bullet, Recast
# and libm are Debian's own builds per CPU, and their last-bit differences grow with time.
run() { "$@" --headless --scene Battlefield --autoplay --seed 7 --dump player --data-dir "$(mktemp -d)" | tail -n 1; }
for frames in 60 1800; do
  native=$(run build/ci/src/app/tankbattle --frames "$frames")
  emulated=$(run "$qemu" build/arm64/src/app/tankbattle --frames "$frames")
  python3 - "$frames" "$native" "$emulated" <<'PY'
import json, sys
frames, a, b = int(sys.argv[1]), json.loads(sys.argv[2]), json.loads(sys.argv[3])
pa, pb = a["dump"]["player"]["position"], b["dump"]["player"]["position"]
apart = sum((x - y) ** 2 for x, y in zip(pa, pb)) ** 0.5
keys = ("outcome", "score", "earnedMoney", "events")
same = all(a[k] == b[k] for k in keys)
print(f"{frames} frames: player {apart:.4f} m apart; outcome, score, money, events "
      f"{'agree' if same else 'differ'} (amd64 {[a[k] for k in keys]}, arm64 {[b[k] for k in keys]})")
if frames <= 60 and (apart > 0.001 or not same):
    sys.exit("test-arm64: a short run differs between the CPUs")
PY
done
echo "test-arm64: done"
