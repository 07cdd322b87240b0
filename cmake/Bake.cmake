# Content baking: turns the committed sources under content/ into the files the game loads.
#
#   theo_bake_content(<target> <content_dir> <out_dir>)
#
# Scans <content_dir> recursively and adds one build step per source, writing to the same
# relative path under <out_dir>:
#   **/*.svg       -> <stem>.atlas.yaml + <stem>.png (+ <stem>_1.png ... for extra pages)
#   **/*.abc       -> <stem>.ogg   (looping music)
#   **/*.sfx.yaml  -> <stem>.ogg   (sound effect)
#   other **/*.yaml and **/*.txt are copied unchanged, so <out_dir> alone holds everything the
#   game reads at run time and can be installed as it is.
# Each step lists its source and its tool as dependencies, so only what changed is rebaked;
# each writes only its own outputs (through private scratch directories), so any number can
# run in parallel. The globs are re-checked at build time: adding or removing a source needs
# no manual re-configure. <target> is built by default and depends on every output.
#
# The tools are the bake_atlas, bake_sound and bake_music targets when they exist in this
# build; a build that uses prebuilt tools instead sets THEO_BAKE_TOOL_DIR to their folder.
include_guard(GLOBAL)

set(THEO_BAKE_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2
    CACHE FILEPATH "General MIDI soundfont used to render music")
set(THEO_BAKE_TOOL_DIR "" CACHE PATH "Folder with prebuilt bake tools (empty: build them)")

# Sets <var> to the command word for tool <name> and <var>_DEPENDS to what a step must
# depend on so that a rebuilt tool rebakes its outputs.
function(_theo_bake_tool var name)
  if(TARGET ${name})
    set(${var} ${name} PARENT_SCOPE)
    set(${var}_DEPENDS ${name} PARENT_SCOPE)
  elseif(THEO_BAKE_TOOL_DIR AND EXISTS ${THEO_BAKE_TOOL_DIR}/${name})
    set(${var} ${THEO_BAKE_TOOL_DIR}/${name} PARENT_SCOPE)
    set(${var}_DEPENDS ${THEO_BAKE_TOOL_DIR}/${name} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "theo_bake_content: no ${name} target and THEO_BAKE_TOOL_DIR "
                        "does not contain it")
  endif()
endfunction()

function(theo_bake_content target content_dir out_dir)
  get_filename_component(content_dir ${content_dir} ABSOLUTE)
  get_filename_component(out_dir ${out_dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  _theo_bake_tool(atlas_tool bake_atlas)
  _theo_bake_tool(sound_tool bake_sound)
  _theo_bake_tool(music_tool bake_music)

  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${content_dir} ${content_dir}/*.svg)
  file(GLOB_RECURSE scores CONFIGURE_DEPENDS RELATIVE ${content_dir} ${content_dir}/*.abc)
  file(GLOB_RECURSE yamls CONFIGURE_DEPENDS RELATIVE ${content_dir} ${content_dir}/*.yaml)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE ${content_dir} ${content_dir}/*.txt)
  list(SORT svgs)
  list(SORT scores)
  list(SORT yamls)
  list(SORT texts)
  set(recipes "")
  set(copies ${texts})
  foreach(rel IN LISTS yamls)
    if(rel MATCHES "\\.sfx\\.yaml$")
      list(APPEND recipes ${rel})
    else()
      list(APPEND copies ${rel})
    endif()
  endforeach()

  set(outputs "")
  # Two sources baking to the same file (tune.abc and tune.sfx.yaml) would race; refuse.
  macro(_theo_bake_claim out rel)
    get_property(owner GLOBAL PROPERTY "_theo_bake_owner:${out}")
    if(owner)
      message(FATAL_ERROR "theo_bake_content: ${content_dir}/${rel} and ${owner} both bake "
                          "to ${out}")
    endif()
    set_property(GLOBAL PROPERTY "_theo_bake_owner:${out}" ${content_dir}/${rel})
    list(APPEND outputs ${out})
  endmacro()

  foreach(rel IN LISTS svgs)
    get_filename_component(sub ${rel} DIRECTORY)
    get_filename_component(stem ${rel} NAME_WLE)
    set(index ${out_dir}/${sub}/${stem}.atlas.yaml)
    set(page ${out_dir}/${sub}/${stem}.png)
    file(MAKE_DIRECTORY ${out_dir}/${sub})
    _theo_bake_claim(${index} ${rel})
    _theo_bake_claim(${page} ${rel})
    add_custom_command(
      OUTPUT ${index} ${page}
      COMMAND ${atlas_tool} ${content_dir}/${rel} ${index}
      DEPENDS ${content_dir}/${rel} ${atlas_tool_DEPENDS}
      COMMENT "Baking atlas ${rel}"
      VERBATIM)
  endforeach()

  foreach(rel IN LISTS scores)
    get_filename_component(sub ${rel} DIRECTORY)
    get_filename_component(stem ${rel} NAME_WLE)
    set(ogg ${out_dir}/${sub}/${stem}.ogg)
    file(MAKE_DIRECTORY ${out_dir}/${sub})
    _theo_bake_claim(${ogg} ${rel})
    add_custom_command(
      OUTPUT ${ogg}
      COMMAND ${music_tool} ${content_dir}/${rel} ${ogg} --soundfont ${THEO_BAKE_SOUNDFONT}
      DEPENDS ${content_dir}/${rel} ${music_tool_DEPENDS} ${THEO_BAKE_SOUNDFONT}
      COMMENT "Baking music ${rel}"
      VERBATIM)
  endforeach()

  foreach(rel IN LISTS recipes)
    get_filename_component(sub ${rel} DIRECTORY)
    get_filename_component(name ${rel} NAME)
    string(REGEX REPLACE "\\.sfx\\.yaml$" "" stem ${name})
    set(ogg ${out_dir}/${sub}/${stem}.ogg)
    file(MAKE_DIRECTORY ${out_dir}/${sub})
    _theo_bake_claim(${ogg} ${rel})
    add_custom_command(
      OUTPUT ${ogg}
      COMMAND ${sound_tool} ${content_dir}/${rel} ${ogg}
      DEPENDS ${content_dir}/${rel} ${sound_tool_DEPENDS}
      COMMENT "Baking sound ${rel}"
      VERBATIM)
  endforeach()

  foreach(rel IN LISTS copies)
    get_filename_component(sub ${rel} DIRECTORY)
    set(copy ${out_dir}/${rel})
    file(MAKE_DIRECTORY ${out_dir}/${sub})
    _theo_bake_claim(${copy} ${rel})
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy ${content_dir}/${rel} ${copy}
      DEPENDS ${content_dir}/${rel}
      COMMENT "Copying ${rel}"
      VERBATIM)
  endforeach()

  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
