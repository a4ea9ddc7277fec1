# Makes build/bin/content the game's complete content folder, laid out as an installed
# game has it beside its program: the baked files, and a link to every other content
# file (scenes, templates, texts), so edits to those show without a rebuild.
#
# Each bake source is one custom command that depends on its source and on the baker,
# so an edit rebakes only that file (and a changed baker rebakes everything).
set(KESTRANE_CONTENT_SOURCE ${PROJECT_SOURCE_DIR}/content)
set(KESTRANE_CONTENT_BAKED ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content)
set(bake_source_pattern "\\.(model|sound|nav|bundle|picture)$")

file(GLOB_RECURSE plain_content CONFIGURE_DEPENDS RELATIVE ${KESTRANE_CONTENT_SOURCE} ${KESTRANE_CONTENT_SOURCE}/*)
foreach(rel ${plain_content})
  if(rel MATCHES "${bake_source_pattern}")
    continue()
  endif()
  get_filename_component(folder ${KESTRANE_CONTENT_BAKED}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${KESTRANE_CONTENT_SOURCE}/${rel} ${KESTRANE_CONTENT_BAKED}/${rel} SYMBOLIC)
  # The host's version files sit in the folder of the game's version too (see the bundles).
  if(rel MATCHES "^bundles/host/.*/current/")
    string(REPLACE "/current/" "/${PROJECT_VERSION}/" versioned ${rel})
    get_filename_component(folder ${KESTRANE_CONTENT_BAKED}/${versioned} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${KESTRANE_CONTENT_SOURCE}/${rel} ${KESTRANE_CONTENT_BAKED}/${versioned} SYMBOLIC)
  endif()
endforeach()
# Links to files since removed from content/ would shadow nothing but confuse.
if(IS_DIRECTORY ${KESTRANE_CONTENT_BAKED})
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${KESTRANE_CONTENT_BAKED}/*)
  foreach(file ${present})
    if(IS_SYMLINK ${file} AND NOT EXISTS ${file})
      file(REMOVE ${file})
    endif()
  endforeach()
endif()

set(baked_outputs)
function(kestrane_bake_kind kind pattern extension)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${KESTRANE_CONTENT_SOURCE}/${pattern})
  foreach(src ${found})
    file(RELATIVE_PATH rel ${KESTRANE_CONTENT_SOURCE} ${src})
    string(REGEX REPLACE "\\.[^./]+$" ".${extension}" rel_out ${rel})
    set(out ${KESTRANE_CONTENT_BAKED}/${rel_out})
    # A navigation source that reads a scene is baked again when the scene or any
    # template changes (CMake reads the source, and reruns when it changes).
    set(extra)
    if(kind STREQUAL "nav")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
      file(STRINGS ${src} scene_lines REGEX "^[ \t]*scene[ \t]+")
      foreach(line ${scene_lines})
        string(REGEX REPLACE "^[ \t]*scene[ \t]+([^ \t#]+).*$" "\\1" scene "${line}")
        file(GLOB_RECURSE templates CONFIGURE_DEPENDS ${KESTRANE_CONTENT_SOURCE}/templates/*.json)
        list(APPEND extra ${KESTRANE_CONTENT_SOURCE}/scenes/${scene}.json ${templates})
      endforeach()
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND kestrane-bake ${kind} ${src} ${out}
      DEPENDS ${src} ${extra} kestrane-bake
      COMMENT "Baking ${rel}"
      VERBATIM)
    list(APPEND baked_outputs ${out})
  endforeach()
  set(baked_outputs ${baked_outputs} PARENT_SCOPE)
endfunction()

kestrane_bake_kind(model "models/*.model" glb)
kestrane_bake_kind(sound "sounds/*.sound" wav)
kestrane_bake_kind(nav "navmesh/*.nav" bin)
# Pictures a material lays on a surface, one file each (not on the interface's sheet).
kestrane_bake_kind(sketch "textures/*.picture" png)

# The pictures make one sheet, so that the user interface draws from one texture: a
# changed picture repacks the sheet (a fraction of a second).
file(GLOB pictures CONFIGURE_DEPENDS ${KESTRANE_CONTENT_SOURCE}/pictures/*.picture)
if(pictures)
  set(sheet ${KESTRANE_CONTENT_BAKED}/pictures/ui.png)
  set(sheet_asset ${KESTRANE_CONTENT_BAKED}/assets/pictures/ui.json)
  add_custom_command(OUTPUT ${sheet} ${sheet_asset}
    COMMAND kestrane-bake pictures ${sheet} ${sheet_asset} --name pictures/ui.png ${pictures}
    DEPENDS ${pictures} kestrane-bake
    COMMENT "Baking the picture sheet"
    VERBATIM)
  list(APPEND baked_outputs ${sheet} ${sheet_asset})
endif()

# A bundle depends on exactly the files it lists: CMake reads the list (and reruns
# when it changes) so that editing one model rebakes only the bundles holding it.
set(bundle_outputs)
file(GLOB_RECURSE bundles CONFIGURE_DEPENDS ${KESTRANE_CONTENT_SOURCE}/bundles/*.bundle)
foreach(src ${bundles})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  file(RELATIVE_PATH rel ${KESTRANE_CONTENT_SOURCE} ${src})
  if(rel MATCHES "^bundles/host/")
    # The packaged content host, laid out as a host serves it: "current" stands for the
    # game's version, and a bundle's address has no extension.
    string(REPLACE "/current/" "/${PROJECT_VERSION}/" rel_out ${rel})
    string(REGEX REPLACE "\\.bundle$" "" rel_out ${rel_out})
  else()
    string(REGEX REPLACE "\\.bundle$" ".zip" rel_out ${rel})
  endif()
  set(out ${KESTRANE_CONTENT_BAKED}/${rel_out})
  file(STRINGS ${src} lines)
  set(members)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(EXISTS ${KESTRANE_CONTENT_SOURCE}/${line} AND NOT IS_DIRECTORY ${KESTRANE_CONTENT_SOURCE}/${line})
      list(APPEND members ${KESTRANE_CONTENT_SOURCE}/${line})
    else()
      # A baked member: it must be the output of one of the commands above.
      list(APPEND members ${KESTRANE_CONTENT_BAKED}/${line})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND kestrane-bake bundle ${src} ${out} --baked ${KESTRANE_CONTENT_BAKED} --sources ${KESTRANE_CONTENT_SOURCE}
    DEPENDS ${src} ${members} kestrane-bake
    COMMENT "Packing ${rel}"
    VERBATIM)
  list(APPEND bundle_outputs ${out})
endforeach()

add_custom_target(kestrane-content ALL DEPENDS ${baked_outputs} ${bundle_outputs})
