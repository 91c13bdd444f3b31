XDG_DATA_HOME=/usr/share "$KOB" -help-usage
