cat > datalib.kob <<'LIB'
export sub libread()
  local x
  read x
  return x
end sub
export sub librestore()
  restore
end sub
data 100, 200
LIB
cat > nodata.kob <<'LIB'
export sub nodata_read()
  local x
  restore
  read x
  return x
end sub
LIB
"$KOB" "$DIR/library.kob"
