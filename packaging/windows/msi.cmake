# Builds the MSI package from package.wxs with wixl, so that the same inputs give the same bytes:
#   cmake -DWIXL=... -DMSIBUILD=... -DFAKETIME=... -DWXS=... -DVERSION=... -DPUBLISHER=...
#         -DUPGRADE_CODE=... -DPROGRAM=... -DCHECKS=... -DICON=... -DWORK_DIR=... -DOUTPUT=... -P msi.cmake
# - the product code comes from the version, the package code from the version and the packaged
#   files (name-based UUIDs): no random GUIDs;
# - wixl stamps the package with the time it runs and the cabinet with the files' times: both
#   are fixed (faketime; copies of the files with a fixed time);
# - wixl writes the tables in the build machine's ANSI code page and marks them neutral: they are
#   written in 1250 (WINDOWS_LANGUAGE=sk) and marked 1250, so that č reads as č on any Windows.
foreach(name WIXL MSIBUILD FAKETIME WXS VERSION PUBLISHER UPGRADE_CODE PROGRAM CHECKS ICON WORK_DIR OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "msi.cmake needs -D${name}=...")
  endif()
endforeach()

set(fixed_time "2026-01-01 00:00:00")
# A namespace of this program's own for its name-based codes.
set(code_namespace 75AFEA25-8368-47DC-9246-037027082280)
file(SHA256 ${PROGRAM} program_hash)
file(SHA256 ${CHECKS} checks_hash)
string(UUID product_code NAMESPACE ${code_namespace} NAME "ProductCode ${VERSION}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${code_namespace} NAME "PackageCode ${VERSION} ${program_hash} ${checks_hash}"
       TYPE SHA1 UPPER)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# wixl runs in the work folder on copies named relative to it: the order of the package's string
# pool follows the paths it is given, so a path of the build's own would make each checkout's
# package differ.
foreach(input PROGRAM CHECKS ICON WXS)
  get_filename_component(file_name ${${input}} NAME)
  file(COPY_FILE ${${input}} ${WORK_DIR}/${file_name})
  set(${input}_COPY ${file_name})
endforeach()
file(WRITE ${WORK_DIR}/_ForceCodepage.idt "\r\n\r\n1250\t_ForceCodepage\r\n")
# package.wxs includes its variables: wixl cannot read letters such as č on its command line.
file(WRITE ${WORK_DIR}/variables.wxi "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Include>
  <?define Version = \"${VERSION}\"?>
  <?define Publisher = \"${PUBLISHER}\"?>
  <?define ProductCode = \"${product_code}\"?>
  <?define PackageCode = \"${package_code}\"?>
  <?define UpgradeCode = \"${UPGRADE_CODE}\"?>
  <?define Program = \"${PROGRAM_COPY}\"?>
  <?define Checks = \"${CHECKS_COPY}\"?>
  <?define Icon = \"${ICON_COPY}\"?>
</Include>
")

function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=sk ${FAKETIME} -f ${fixed_time} ${ARGN}
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "msi.cmake: ${ARGN} failed: ${status}")
  endif()
endfunction()
run(touch -d "${fixed_time}Z" ${PROGRAM_COPY} ${CHECKS_COPY} ${ICON_COPY})
set(package ${WORK_DIR}/package.msi)
run(${WIXL} --arch x64 -I . -o package.msi ${WXS_COPY})
# wixl 0.101 takes neither the package code nor the languages into the summary information.
# (The template "x64;1051" is no list: it goes to msibuild directly, not through run.)
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=sk ${FAKETIME} -f ${fixed_time}
                ${MSIBUILD} ${package} -i _ForceCodepage.idt
                -s "Sčítanie čísel ${VERSION}" "${PUBLISHER}" "x64;1051" "{${package_code}}"
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msi.cmake: msibuild failed: ${status}")
endif()
file(RENAME ${package} ${OUTPUT})
