# Installs the build COMPILAZIONE into a fresh prefix PREFISSO and checks what a desktop needs of
# it: the program, every data file of DATI, the desktop entry, the icon in each size and the
# AppStream metainfo, the last two passed through their validators, and the message catalogue of
# each language of LINGUE.
#   cmake -DCOMPILAZIONE=build -DPREFISSO=dir -DVERSIONE=x.y.z "-DDATI=a;b" "-DLINGUE=en" -P this file
cmake_minimum_required(VERSION 3.25)

foreach(v COMPILAZIONE PREFISSO VERSIONE DATI)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "ControllaInstallazione: ${v} not given")
  endif()
endforeach()

set(errori 0)
macro(errore testo)
  message(SEND_ERROR "${testo}")
  math(EXPR errori "${errori} + 1")
endmacro()

file(REMOVE_RECURSE ${PREFISSO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${COMPILAZIONE} --prefix ${PREFISSO}
                RESULT_VARIABLE esito OUTPUT_QUIET)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFISSO} failed (${esito})")
endif()

set(attesi
    bin/marivo
    share/applications/marivo.desktop
    share/metainfo/io.github.marivo.Marivo.metainfo.xml
    share/icons/hicolor/scalable/apps/marivo.svg
    share/icons/hicolor/48x48/apps/marivo.png
    share/icons/hicolor/256x256/apps/marivo.png)
foreach(dato IN LISTS DATI)
  get_filename_component(nome ${dato} NAME)
  list(APPEND attesi share/marivo/${nome})
endforeach()
foreach(lingua IN LISTS LINGUE)
  list(APPEND attesi share/locale/${lingua}/LC_MESSAGES/marivo.mo)
endforeach()
foreach(nome PORTI.TXT GUIDA.HTM TUTORE.HTM GUIDA.en.HTM TUTORE.en.HTM)
  if(NOT share/marivo/${nome} IN_LIST attesi)
    errore("${nome} is not among the data files the build installs")
  endif()
endforeach()

# Exactly the expected files: nothing missing, nothing stray (a test binary, a header).
file(GLOB_RECURSE trovati LIST_DIRECTORIES false RELATIVE ${PREFISSO} ${PREFISSO}/*)
foreach(f IN LISTS attesi)
  if(NOT f IN_LIST trovati)
    errore("not installed: ${f}")
  endif()
endforeach()
foreach(f IN LISTS trovati)
  if(NOT f IN_LIST attesi)
    errore("installed but not expected: ${f}")
  endif()
endforeach()

if(EXISTS ${PREFISSO}/bin/marivo)
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PREFISSO}/bin/marivo
       RESOLVED_DEPENDENCIES_VAR librerie UNRESOLVED_DEPENDENCIES_VAR mancanti)
  if(mancanti)
    errore("bin/marivo links libraries that cannot be found: ${mancanti}")
  endif()
  execute_process(COMMAND test -x ${PREFISSO}/bin/marivo RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    errore("bin/marivo is not executable")
  endif()
endif()

# PNG: the signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
foreach(lato 48 256)
  set(png ${PREFISSO}/share/icons/hicolor/${lato}x${lato}/apps/marivo.png)
  if(EXISTS ${png})
    file(READ ${png} testa LIMIT 24 HEX)
    string(SUBSTRING "${testa}" 0 16 firma)
    string(SUBSTRING "${testa}" 32 8 larghezza)
    string(SUBSTRING "${testa}" 40 8 altezza)
    math(EXPR larghezza "0x${larghezza}")
    math(EXPR altezza "0x${altezza}")
    if(NOT firma STREQUAL "89504e470d0a1a0a" OR NOT larghezza EQUAL lato
       OR NOT altezza EQUAL lato)
      errore("${png}: not a ${lato} x ${lato} PNG (${firma}, ${larghezza} x ${altezza})")
    endif()
  endif()
endforeach()

set(svg ${PREFISSO}/share/icons/hicolor/scalable/apps/marivo.svg)
if(EXISTS ${svg})
  file(READ ${svg} testo)
  if(NOT testo MATCHES "^<\\?xml[^\n]*\n<svg xmlns=\"http://www.w3.org/2000/svg\"" OR
     NOT testo MATCHES "</svg>\n$")
    errore("${svg}: not a standalone SVG document")
  endif()
endif()

set(voce ${PREFISSO}/share/applications/marivo.desktop)
if(EXISTS ${voce})
  file(STRINGS ${voce} righe)
  foreach(attesa "Exec=marivo" "Icon=marivo" "Categories=Education;Science;Geography;")
    if(NOT attesa IN_LIST righe)
      errore("${voce}: no line ${attesa}")
    endif()
  endforeach()
endif()

set(metainfo ${PREFISSO}/share/metainfo/io.github.marivo.Marivo.metainfo.xml)
if(EXISTS ${metainfo})
  file(READ ${metainfo} testo)
  if(NOT testo MATCHES "<release version=\"${VERSIONE}\"")
    errore("${metainfo}: no release entry for version ${VERSIONE}")
  endif()
endif()

# The validators, each with the Debian package that brings it.
foreach(voce_validatore "desktop-file-validate|desktop-file-utils|${voce}"
                        "appstreamcli|appstream|validate;--no-net;${metainfo}")
  string(REPLACE "|" ";" parti "${voce_validatore}")
  list(POP_FRONT parti programma pacchetto)
  find_program(percorso_${programma} ${programma})
  if(NOT percorso_${programma})
    errore("${programma} not found: install the Debian package '${pacchetto}' "
           "(tools/installa-dipendenze installs everything Marivo needs)")
    continue()
  endif()
  execute_process(COMMAND ${percorso_${programma}} ${parti} RESULT_VARIABLE esito
                  OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  if(NOT esito EQUAL 0)
    errore("${programma} ${parti} failed (${esito}):\n${uscita}")
  endif()
endforeach()

if(errori EQUAL 0)
  file(REMOVE_RECURSE ${PREFISSO})
  message(STATUS "installed tree in ${PREFISSO}: all files present and valid")
else()
  message(FATAL_ERROR "${errori} faults in the installed tree (left in ${PREFISSO})")
endif()
