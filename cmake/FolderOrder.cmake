# The order of areas and, inside each area, the order of its folders, lowest first. A file includes only its
# own area and lower ones, and inside its area only its own folder and lower ones; a forms/ folder is its
# area's top. scripts/check-includes reads this file, so the build and the check keep one order; the build
# takes each area's folders in it. "" stands for an area's own top-level files where they are ranked.
set(DRAV_AREAS core ui stock accounts masters billing purchase hospital reports admin shell app)

set(DRAV_FOLDERS_core util "" wiring db settings numbering format schema links startup rights formstate formula
  rtf model picklist)
set(DRAV_FOLDERS_ui "" icons controls grid formstate keyboard richtext dialogs picklist printframe)
set(DRAV_FOLDERS_stock)
set(DRAV_FOLDERS_accounts posting vouchers receipts ledger books statements forms)
set(DRAV_FOLDERS_masters checks master items stock forms)
set(DRAV_FOLDERS_billing grid rates hospital savedbills salebill counter ipd refunds forms)
set(DRAV_FOLDERS_purchase save bills checks orders challans forms)
set(DRAV_FOLDERS_hospital patients rates services panels indents forms)
set(DRAV_FOLDERS_reports printing engine outputs pdf viewers registers stock items ledger bills documents billpage
  forms)
set(DRAV_FOLDERS_admin settings tools maintenance companies olderimport yearend forms)
set(DRAV_FOLDERS_shell forms)
set(DRAV_FOLDERS_app)

# Takes in the sources.cmake of each folder of AREA, in its order. A folder of the order that is not on disk
# stops the configure: the order names only what is there.
function(drav_include_folders area)
  foreach(sub IN LISTS DRAV_FOLDERS_${area})
    if(sub STREQUAL "")
      continue()
    endif()
    set(dir ${CMAKE_SOURCE_DIR}/src/${area}/${sub})
    if(NOT IS_DIRECTORY ${dir})
      message(FATAL_ERROR "src/${area}/${sub} is in the order of folders (cmake/FolderOrder.cmake) but not on disk")
    endif()
    if(EXISTS ${dir}/sources.cmake)
      include(${dir}/sources.cmake)
    endif()
  endforeach()
  set(DRAV_LOGIC_SOURCES ${DRAV_LOGIC_SOURCES} PARENT_SCOPE)
  set(DRAV_UI_SOURCES ${DRAV_UI_SOURCES} PARENT_SCOPE)
endfunction()
