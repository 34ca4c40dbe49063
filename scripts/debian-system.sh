# Sourced by scripts/ci-debian and scripts/ci-clean-install: a fresh minimal Debian system of a
# given release in a folder of its own, from this machine's own Debian mirror, with what a
# program needs mounted into it, unmounted and removed when the script ends. The debootstrapped
# base system and the packages apt downloads are kept under /var/cache/kw_pellimor-ci/<release>/,
# so a second system of the same release downloads nothing. Needs root.

# The first Debian mirror this machine's apt names, so the new system comes from where this one
# does.
debian_mirror() {
  local uri
  uri=$(grep -hE '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
    /etc/apt/sources.list.d/*.list 2>/dev/null | grep -oE 'https?://[^ ]+/debian/?( |$)' |
    head -1 | tr -d ' ')
  echo "${uri:-http://deb.debian.org/debian}"
}

debian_mounted=()
debian_folders=()
debian_cleanup() {
  local status=$?
  for ((i = ${#debian_mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${debian_mounted[i]}" 2>/dev/null || true
  done
  for folder in "${debian_folders[@]}"; do
    if [[ ${KEEP:-0} == 1 ]]; then
      echo "the system stays in $folder/root"
    else
      rm -rf --one-file-system "$folder"
    fi
  done
  exit "$status"
}
trap debian_cleanup EXIT

debian_mount() {
  mkdir -p "$2"
  mount "${@:3}" "$1" "$2"
  debian_mounted+=("$2")
}

# new_debian_system RELEASE: makes the system and sets $root to it.
new_debian_system() {
  local release=$1
  local cache=/var/cache/kw_pellimor-ci/$release
  local work
  work=$(mktemp -d "/var/tmp/kw_pellimor-$release.XXXXXX")
  debian_folders+=("$work")
  root=$work/root
  mkdir -p "$cache/archives/partial" "$root"
  if [[ ! -f $cache/base.tar ]]; then
    command -v debootstrap >/dev/null || {
      apt-get update -q && apt-get install -y -q --no-install-recommends debootstrap
    }
    echo "debootstrapping $release from $(debian_mirror)"
    debootstrap --variant=minbase "$release" "$root" "$(debian_mirror)" >"$work/debootstrap.log" 2>&1 || {
      tail -20 "$work/debootstrap.log" >&2
      return 1
    }
    tar -C "$root" -cf "$cache/base.tar.part" . && mv "$cache/base.tar.part" "$cache/base.tar"
  else
    tar -C "$root" -xf "$cache/base.tar"
  fi
  debian_mount proc "$root/proc" -t proc
  debian_mount sysfs "$root/sys" -t sysfs
  debian_mount /dev "$root/dev" --bind
  debian_mount devpts "$root/dev/pts" -t devpts -o newinstance,ptmxmode=0666
  debian_mount tmpfs "$root/dev/shm" -t tmpfs
  debian_mount tmpfs "$root/run" -t tmpfs
  debian_mount "$cache/archives" "$root/var/cache/apt/archives" --bind
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # apt downloads as its own user into the shared cache.
  chroot "$root" chown _apt:root /var/cache/apt/archives/partial 2>/dev/null || true
}

# in_debian_system SCRIPT: runs the bash script in the system as a newcomer's shell would: as
# root, no locale chosen (the C locale a minimal system has), nothing of this machine's
# environment.
in_debian_system() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    CI="${CI:-}" /bin/bash -euo pipefail -c "$1"
}
