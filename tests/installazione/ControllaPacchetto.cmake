# Builds the Debian package of the build COMPILAZIONE into CARTELLA and checks it: the files a
# desktop needs are in it under /usr, and its dependencies were read from the shared libraries
# the program links (Qt among them, never written by hand).
#   cmake -DCOMPILAZIONE=build -DCARTELLA=dir -DVERSIONE=x.y.z -P this file
cmake_minimum_required(VERSION 3.25)

foreach(v COMPILAZIONE CARTELLA VERSIONE)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "ControllaPacchetto: ${v} not given")
  endif()
endforeach()
foreach(programma dpkg-deb dpkg-shlibdeps)
  find_program(trovato_${programma} ${programma})
  if(NOT trovato_${programma})
    message(FATAL_ERROR "${programma} not found: install the Debian package 'dpkg-dev' "
                        "(tools/installa-dipendenze installs everything Marivo needs)")
  endif()
endforeach()

file(REMOVE_RECURSE ${CARTELLA})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${CARTELLA}
                        --config ${COMPILAZIONE}/CPackConfig.cmake
                WORKING_DIRECTORY ${COMPILAZIONE} RESULT_VARIABLE esito
                OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
file(GLOB pacchetti ${CARTELLA}/marivo_${VERSIONE}_*.deb)
list(LENGTH pacchetti quanti)
if(NOT esito EQUAL 0 OR NOT quanti EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (${esito}, ${quanti} packages):\n${uscita}")
endif()

execute_process(COMMAND ${trovato_dpkg-deb} -c ${pacchetti} RESULT_VARIABLE esito
                OUTPUT_VARIABLE elenco)
message(STATUS "dpkg-deb -c ${pacchetti}:\n${elenco}")
set(errori 0)
foreach(f usr/bin/marivo usr/share/marivo/PORTI.TXT usr/share/marivo/GUIDA.HTM
          usr/share/marivo/TUTORE.HTM usr/share/marivo/GUIDA.en.HTM
          usr/share/marivo/TUTORE.en.HTM usr/share/applications/marivo.desktop
          usr/share/metainfo/io.github.marivo.Marivo.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/marivo.svg
          usr/share/icons/hicolor/48x48/apps/marivo.png
          usr/share/icons/hicolor/256x256/apps/marivo.png)
  if(NOT elenco MATCHES " \\./${f}\n")
    message(SEND_ERROR "not in the package: /${f}")
    math(EXPR errori "${errori} + 1")
  endif()
endforeach()

execute_process(COMMAND ${trovato_dpkg-deb} -f ${pacchetti} Package Version Depends Recommends
                OUTPUT_VARIABLE campi)
foreach(atteso "Package: marivo" "Version: ${VERSIONE}" "libqt6widgets6" "libstdc\\+\\+6" "libexpat1"
       "Recommends: qt6-translations-l10n")
  if(NOT campi MATCHES "${atteso}")
    message(SEND_ERROR "control fields lack ${atteso}:\n${campi}")
    math(EXPR errori "${errori} + 1")
  endif()
endforeach()
if(NOT errori EQUAL 0)
  message(FATAL_ERROR "${errori} faults in ${pacchetti}")
endif()
