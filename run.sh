#!/usr/bin/env bash
# Set everything up and start Quorvane. Creates build/xs.mdb with demo data when there is none.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
build_quorvane quorvane quorvane-init
if [ ! -e "$QUORVANE_BUILD/xs.mdb" ]; then
  echo "尚无数据库，现在创建 $QUORVANE_BUILD/xs.mdb（含演示数据）。"
  read -r -p "第一位操作员的用户名: " admin_name
  "$QUORVANE_BUILD/quorvane-init" --dir "$QUORVANE_BUILD" --admin "$admin_name" --demo
fi
exec "$QUORVANE_BUILD/quorvane"
