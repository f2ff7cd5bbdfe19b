# Finds libwayland-client, wayland-scanner and Debian's protocol
# descriptions, and defines sanpo_wayland_protocol(). Sets
# SANPO_WAYLAND_FOUND.
pkg_check_modules(WAYLAND IMPORTED_TARGET wayland-client wayland-scanner)
pkg_check_modules(WAYLAND_PROTOCOLS wayland-protocols)
set(SANPO_WAYLAND_FOUND FALSE)
if(WAYLAND_FOUND AND WAYLAND_PROTOCOLS_FOUND)
  set(SANPO_WAYLAND_FOUND TRUE)
  pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
  pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
  enable_language(C)
endif()

# The project's own protocol descriptions.
set(SANPO_PROTOCOLS_DIR ${PROJECT_SOURCE_DIR}/ui/wayland/protocols)

# sanpo_wayland_protocol(<list variable> <xml>): generates the client header
# (<name>-client.h) and glue code of one protocol description into
# ${CMAKE_CURRENT_BINARY_DIR}/glue and appends both to the list.
function(sanpo_wayland_protocol sources xml)
  get_filename_component(name ${xml} NAME_WE)
  set(glue ${CMAKE_CURRENT_BINARY_DIR}/glue)
  file(MAKE_DIRECTORY ${glue})
  set(header ${glue}/${name}-client.h)
  set(code ${glue}/${name}.c)
  add_custom_command(OUTPUT ${header}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header} DEPENDS ${xml} VERBATIM)
  add_custom_command(OUTPUT ${code}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code} DEPENDS ${xml} VERBATIM)
  set_source_files_properties(${code} PROPERTIES LANGUAGE C)
  set(${sources} ${${sources}} ${header} ${code} PARENT_SCOPE)
endfunction()
