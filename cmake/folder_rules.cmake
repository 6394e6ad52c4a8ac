# The engine's and the game's folders depend one way, the engine never includes the game and
# the game only the engine (tools/folder_rules.py holds the rules). The check runs before the
# engine and the game compile, again whenever one of their sources changes, and an include
# against the rules fails the build with one line naming the file, the line and the rule.
find_program(IF_PYTHON3 NAMES python3 REQUIRED)
file(GLOB_RECURSE if_layered_sources CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/engine/*.h" "${CMAKE_SOURCE_DIR}/engine/*.cpp"
  "${CMAKE_SOURCE_DIR}/game/*.h" "${CMAKE_SOURCE_DIR}/game/*.cpp")
set(if_folder_rules_stamp "${CMAKE_BINARY_DIR}/folder_rules.stamp")
add_custom_command(OUTPUT "${if_folder_rules_stamp}"
  COMMAND "${IF_PYTHON3}" "${CMAKE_SOURCE_DIR}/tools/folder_rules.py" "${CMAKE_SOURCE_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${if_folder_rules_stamp}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/folder_rules.py" ${if_layered_sources}
  COMMENT "Checking the include rules of engine/ and game/"
  VERBATIM)
add_custom_target(folder_rules DEPENDS "${if_folder_rules_stamp}")

# Every piece of process-wide mutable state of engine/ and game/ is named, with why it stays,
# in engine/base/launch_settings.h (tools/process_statics.py finds them); one that is not, or an
# entry that names nothing any more, fails the build with one line each.
set(if_process_statics_stamp "${CMAKE_BINARY_DIR}/process_statics.stamp")
add_custom_command(OUTPUT "${if_process_statics_stamp}"
  COMMAND "${IF_PYTHON3}" "${CMAKE_SOURCE_DIR}/tools/process_statics.py" "${CMAKE_SOURCE_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${if_process_statics_stamp}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/process_statics.py" "${CMAKE_SOURCE_DIR}/tools/folder_rules.py"
          ${if_layered_sources}
  COMMENT "Checking that engine/base/launch_settings.h names every process-wide static"
  VERBATIM)
add_custom_target(process_statics DEPENDS "${if_process_statics_stamp}")
