;Vironda's own Spanish for NSIS's Modern UI: it speaks to its user as tú, as the program does.

!insertmacro LANGFILE "Spanish" = "Español" "Espanol"

!ifdef MUI_WELCOMEPAGE
  ${LangFileString} MUI_TEXT_WELCOME_INFO_TITLE "Instalación de $(^NameDA)"
  ${LangFileString} MUI_TEXT_WELCOME_INFO_TEXT "Este asistente instala $(^NameDA) en tu ordenador.$\r$\n$\r$\n$_CLICK"
!endif

!ifdef MUI_UNWELCOMEPAGE
  ${LangFileString} MUI_UNTEXT_WELCOME_INFO_TITLE "Desinstalación de $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_WELCOME_INFO_TEXT "Este asistente quita $(^NameDA) de tu ordenador.$\r$\n$\r$\nAntes de seguir, cierra $(^NameDA) si está abierto.$\r$\n$\r$\n$_CLICK"
!endif

!ifdef MUI_LICENSEPAGE
  ${LangFileString} MUI_TEXT_LICENSE_TITLE "Licencia"
  ${LangFileString} MUI_TEXT_LICENSE_SUBTITLE "Lee los términos de la licencia antes de instalar $(^NameDA)."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM "Si aceptas todos los términos, pulsa Acepto para seguir. Para instalar $(^NameDA) tienes que aceptarlos."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_CHECKBOX "Si aceptas los términos, marca la casilla de abajo. Para instalar $(^NameDA) tienes que aceptarlos. $_CLICK"
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_RADIOBUTTONS "Si aceptas los términos, elige abajo la primera opción. Para instalar $(^NameDA) tienes que aceptarlos. $_CLICK"
!endif

!ifdef MUI_UNLICENSEPAGE
  ${LangFileString} MUI_UNTEXT_LICENSE_TITLE "Licencia"
  ${LangFileString} MUI_UNTEXT_LICENSE_SUBTITLE "Lee los términos de la licencia antes de desinstalar $(^NameDA)."
  ${LangFileString} MUI_UNINNERTEXT_LICENSE_BOTTOM "Si aceptas todos los términos, pulsa Acepto para seguir. Para desinstalar $(^NameDA) tienes que aceptarlos."
  ${LangFileString} MUI_UNINNERTEXT_LICENSE_BOTTOM_CHECKBOX "Si aceptas los términos, marca la casilla de abajo. Para desinstalar $(^NameDA) tienes que aceptarlos. $_CLICK"
  ${LangFileString} MUI_UNINNERTEXT_LICENSE_BOTTOM_RADIOBUTTONS "Si aceptas los términos, elige abajo la primera opción. Para desinstalar $(^NameDA) tienes que aceptarlos. $_CLICK"
!endif

!ifdef MUI_LICENSEPAGE | MUI_UNLICENSEPAGE
  ${LangFileString} MUI_INNERTEXT_LICENSE_TOP "Pulsa Av Pág para ver el resto de la licencia."
!endif

!ifdef MUI_COMPONENTSPAGE
  ${LangFileString} MUI_TEXT_COMPONENTS_TITLE "Componentes"
  ${LangFileString} MUI_TEXT_COMPONENTS_SUBTITLE "Elige qué partes de $(^NameDA) quieres instalar."
!endif

!ifdef MUI_UNCOMPONENTSPAGE
  ${LangFileString} MUI_UNTEXT_COMPONENTS_TITLE "Componentes"
  ${LangFileString} MUI_UNTEXT_COMPONENTS_SUBTITLE "Elige qué partes de $(^NameDA) quieres desinstalar."
!endif

!ifdef MUI_COMPONENTSPAGE | MUI_UNCOMPONENTSPAGE
  ${LangFileString} MUI_INNERTEXT_COMPONENTS_DESCRIPTION_TITLE "Descripción"
  !ifndef NSIS_CONFIG_COMPONENTPAGE_ALTERNATIVE
    ${LangFileString} MUI_INNERTEXT_COMPONENTS_DESCRIPTION_INFO "Pasa el ratón por encima de una parte para ver qué es."
  !else
    ${LangFileString} MUI_INNERTEXT_COMPONENTS_DESCRIPTION_INFO "Elige una parte para ver qué es."
  !endif
!endif

!ifdef MUI_DIRECTORYPAGE
  ${LangFileString} MUI_TEXT_DIRECTORY_TITLE "Dónde instalarlo"
  ${LangFileString} MUI_TEXT_DIRECTORY_SUBTITLE "Elige la carpeta donde instalar $(^NameDA)."
!endif

!ifdef MUI_UNDIRECTORYPAGE
  ${LangFileString} MUI_UNTEXT_DIRECTORY_TITLE "De dónde desinstalarlo"
  ${LangFileString} MUI_UNTEXT_DIRECTORY_SUBTITLE "Elige la carpeta de la que desinstalar $(^NameDA)."
!endif

!ifdef MUI_INSTFILESPAGE
  ${LangFileString} MUI_TEXT_INSTALLING_TITLE "Instalando"
  ${LangFileString} MUI_TEXT_INSTALLING_SUBTITLE "Espera mientras se instala $(^NameDA)."
  ${LangFileString} MUI_TEXT_FINISH_TITLE "Instalación terminada"
  ${LangFileString} MUI_TEXT_FINISH_SUBTITLE "$(^NameDA) se ha instalado bien."
  ${LangFileString} MUI_TEXT_ABORT_TITLE "Instalación detenida"
  ${LangFileString} MUI_TEXT_ABORT_SUBTITLE "La instalación no ha terminado."
!endif

!ifdef MUI_UNINSTFILESPAGE
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_TITLE "Desinstalando"
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_SUBTITLE "Espera mientras se desinstala $(^NameDA)."
  ${LangFileString} MUI_UNTEXT_FINISH_TITLE "Desinstalación terminada"
  ${LangFileString} MUI_UNTEXT_FINISH_SUBTITLE "$(^NameDA) se ha desinstalado bien."
  ${LangFileString} MUI_UNTEXT_ABORT_TITLE "Desinstalación detenida"
  ${LangFileString} MUI_UNTEXT_ABORT_SUBTITLE "La desinstalación no ha terminado."
!endif

!ifdef MUI_FINISHPAGE
  ${LangFileString} MUI_TEXT_FINISH_INFO_TITLE "$(^NameDA) ya está instalado"
  ${LangFileString} MUI_TEXT_FINISH_INFO_TEXT "$(^NameDA) está en tu ordenador.$\r$\n$\r$\nPulsa Terminar para cerrar este asistente."
  ${LangFileString} MUI_TEXT_FINISH_INFO_REBOOT "Para terminar de instalar $(^NameDA) hay que reiniciar el ordenador. ¿Quieres reiniciarlo ahora?"
!endif

!ifdef MUI_UNFINISHPAGE
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_TITLE "$(^NameDA) ya está desinstalado"
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_TEXT "$(^NameDA) se ha quitado de tu ordenador.$\r$\n$\r$\nPulsa Terminar para cerrar este asistente."
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_REBOOT "Para terminar de desinstalar $(^NameDA) hay que reiniciar el ordenador. ¿Quieres reiniciarlo ahora?"
!endif

!ifdef MUI_FINISHPAGE | MUI_UNFINISHPAGE
  ${LangFileString} MUI_TEXT_FINISH_REBOOTNOW "Reiniciar ahora"
  ${LangFileString} MUI_TEXT_FINISH_REBOOTLATER "Lo reiniciaré yo más tarde"
  ${LangFileString} MUI_TEXT_FINISH_RUN "&Abrir $(^NameDA)"
  ${LangFileString} MUI_TEXT_FINISH_SHOWREADME "&Ver el Léeme"
  ${LangFileString} MUI_BUTTONTEXT_FINISH "&Terminar"
!endif

!ifdef MUI_STARTMENUPAGE
  ${LangFileString} MUI_TEXT_STARTMENU_TITLE "Carpeta del menú Inicio"
  ${LangFileString} MUI_TEXT_STARTMENU_SUBTITLE "Elige en qué carpeta del menú Inicio poner los accesos a $(^NameDA)."
  ${LangFileString} MUI_INNERTEXT_STARTMENU_TOP "Elige la carpeta del menú Inicio donde poner los accesos al programa, o escribe un nombre para crear una nueva."
  ${LangFileString} MUI_INNERTEXT_STARTMENU_CHECKBOX "No crear accesos"
!endif

!ifdef MUI_UNCONFIRMPAGE
  ${LangFileString} MUI_UNTEXT_CONFIRM_TITLE "Desinstalar $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_CONFIRM_SUBTITLE "Quita $(^NameDA) de tu ordenador."
!endif

!ifdef MUI_ABORTWARNING
  ${LangFileString} MUI_TEXT_ABORTWARNING "¿Seguro que quieres dejar la instalación de $(^Name)?"
!endif

!ifdef MUI_UNABORTWARNING
  ${LangFileString} MUI_UNTEXT_ABORTWARNING "¿Seguro que quieres dejar la desinstalación de $(^Name)?"
!endif
