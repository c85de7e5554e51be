# The data template: what a new data directory is created from.
#   data/db/NAME.sql   -> template/NAME.mdb   (SQLite database built from SQL text)
#   data/files/*       -> template/*          (texts, pictures, documents as they are)
# Generated files (pictures, PDFs) are added by the targets that make them,
# as dependencies of tubrix_template.
add_executable(tubrix-mkdb src/tools/mkdb.cpp)
target_link_libraries(tubrix-mkdb PRIVATE SQLite::SQLite3)

set(TUBRIX_TEMPLATE_OUT ${CMAKE_BINARY_DIR}/template)
file(GLOB TUBRIX_DB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/db/*.sql)
set(TUBRIX_TEMPLATE_FILES)
foreach(sql ${TUBRIX_DB_SOURCES})
  get_filename_component(stem ${sql} NAME_WE)
  set(out ${TUBRIX_TEMPLATE_OUT}/${stem}.mdb)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TUBRIX_TEMPLATE_OUT}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
    COMMAND tubrix-mkdb ${out} ${sql}
    DEPENDS tubrix-mkdb ${sql}
    COMMENT "Building ${stem}.mdb")
  list(APPEND TUBRIX_TEMPLATE_FILES ${out})
endforeach()

file(GLOB_RECURSE TUBRIX_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data/files
  ${CMAKE_SOURCE_DIR}/data/files/*)
foreach(f ${TUBRIX_DATA_FILES})
  set(out ${TUBRIX_TEMPLATE_OUT}/${f})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/files/${f} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/files/${f})
  list(APPEND TUBRIX_TEMPLATE_FILES ${out})
endforeach()

add_custom_target(tubrix_template ALL DEPENDS ${TUBRIX_TEMPLATE_FILES})
