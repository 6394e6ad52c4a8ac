# Settings of the outside services the game reports to. The values belong to the game's service
# accounts; the defaults are placeholders of the right form. Set them when configuring, e.g.
#   cmake --preset release -DIF_TALKINGDATA_APP_ID=...
set(IF_TALKINGDATA_APP_ID "00000000000000000000000000000000" CACHE STRING
  "App identifier of the profile and mission analytics service (32 upper-case hex characters)")
set(IF_FACEBOOK_APP_ID "0000000" CACHE STRING
  "App identifier of the social platform (7 decimal digits)")
set(IF_ADJUST_APP_TOKEN "000000000000" CACHE STRING
  "App token of the attribution service (12 lower-case letters and digits)")
set(IF_GA_GAME_KEY "00000000000000000000000000000000" CACHE STRING
  "Game key of the game analytics service")
set(IF_GA_SECRET_KEY "" CACHE STRING
  "Secret key of the game analytics service (signs requests; never written to the reports)")
set(IF_ANALYTICS_LOG_MAX_BYTES "1048576" CACHE STRING
  "Size in bytes at which analytics.jsonl in the data folder rotates to analytics.jsonl.1")

function(if_check_setting name pattern)
  if(NOT "${${name}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name} must match ${pattern}, not \"${${name}}\"")
  endif()
endfunction()
if_check_setting(IF_TALKINGDATA_APP_ID "^[0-9A-F]+$")
string(LENGTH "${IF_TALKINGDATA_APP_ID}" _if_length)
if(NOT _if_length EQUAL 32)
  message(FATAL_ERROR "IF_TALKINGDATA_APP_ID must be 32 characters long")
endif()
if_check_setting(IF_FACEBOOK_APP_ID "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
if_check_setting(IF_ADJUST_APP_TOKEN "^[0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z][0-9a-z]$")
if_check_setting(IF_ANALYTICS_LOG_MAX_BYTES "^[1-9][0-9]*$")
