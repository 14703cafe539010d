<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AppPaths</name>
    <message>
        <source>the folder &quot;%1&quot; is full: &quot;%2&quot; could not be copied there (%3)</source>
        <translation>la carpeta «%1» está llena: no se pudo copiar «%2» en ella (%3)</translation>
    </message>
    <message>
        <source>&quot;%2&quot; could not be copied into the folder &quot;%1&quot;: %3</source>
        <translation>no se pudo copiar «%2» en la carpeta «%1»: %3</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>the file system took no more bytes</source>
        <translation>el sistema de archivos no aceptó más bytes</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>the file was not opened</source>
        <translation>el archivo no se abrió</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--summary needs the file to write and one project.</source>
        <translation>--summary necesita el archivo que se va a escribir y un proyecto.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 necesita un valor.</translation>
    </message>
    <message>
        <source>%1 needs a value, not the option &quot;%2&quot; (a file name that starts with &quot;-&quot; is given as %1=FILE).</source>
        <translation>%1 necesita un valor, no la opción «%2» (un nombre de archivo que empieza por «-» se indica como %1=FILE).</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the project file the command reads. Choose another file to write.</source>
        <translation>No se puede escribir «%1»: es el archivo de proyecto que lee el comando. Elija otro archivo para escribir.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the program&apos;s own file &quot;%2&quot;. Choose another file to write.</source>
        <translation>No se puede escribir «%1»: es el propio archivo del programa «%2». Elija otro archivo para escribir.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de base de datos</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Selected file missing.<byte value="xd"/>Confirm Remove Shortcut !</source>
        <translation>Falta el archivo seleccionado.<byte value="xd"/>¿Desea quitar el acceso directo?</translation>
    </message>
    <message>
        <source>Confirm Delete All Shortcuts !</source>
        <translation>¿Desea eliminar todos los accesos directos?</translation>
    </message>
    <message>
        <source>Confirm Remove Shortcut !</source>
        <translation>¿Desea quitar el acceso directo?</translation>
    </message>
    <message>
        <source>Please confirm you exit the application !</source>
        <translation>¿Desea salir de la aplicación?</translation>
    </message>
    <message>
        <source>Please confirm you exit the Orbeck Designer Project File !</source>
        <translation>¿Desea cerrar el archivo de proyecto de Orbeck Designer?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the last </source>
        <translation>¿Seguro que desea eliminar las últimas </translation>
    </message>
    <message>
        <source> floors ?</source>
        <translation> plantas?</translation>
    </message>
    <message>
        <source> rooms ?</source>
        <translation> habitaciones?</translation>
    </message>
    <message>
        <source>Please Select Room...</source>
        <translation>Seleccione una habitación...</translation>
    </message>
    <message>
        <source>Please Select Office Room...</source>
        <translation>Seleccione una sala de la oficina...</translation>
    </message>
    <message>
        <source>Please Select Industry Workshop Hall...</source>
        <translation>Seleccione una nave de producción...</translation>
    </message>
    <message>
        <source>The luxes of selected items are </source>
        <translation>La iluminancia de los artículos seleccionados es un </translation>
    </message>
    <message>
        <source>% higher than recomended</source>
        <translation>% superior a la recomendada</translation>
    </message>
    <message>
        <source>\Orbeck_DesignerHelp_ENG.pdf</source>
        <translation>\Orbeck_DesignerHelp_ESP.pdf</translation>
    </message>
    <message>
        <source>Article &quot;%1&quot; (%2, row %3): LumensCalc %4, Quantity %5</source>
        <translation>Artículo «%1» (%2, fila %3): LumensCalc %4, Quantity %5</translation>
    </message>
    <message>
        <source>Requirement: PowerNeed %1, LuxsNeed %2</source>
        <translation>Requisito: PowerNeed %1, LuxsNeed %2</translation>
    </message>
    <message>
        <source>Room &quot;%1&quot; has figures that are not finite numbers or too large to add up; the room does not count as lit until they are corrected.</source>
        <translation>La estancia «%1» tiene valores que no son números finitos o son demasiado grandes para sumarse; la estancia no cuenta como iluminada hasta que se corrijan.</translation>
    </message>
    <message>
        <source>The path of the project file &quot;%1&quot; is too long to open. Move the file to a folder with a shorter path.</source>
        <translation>La ruta del archivo de proyecto &quot;%1&quot; es demasiado larga para abrirlo. Mueva el archivo a una carpeta con una ruta más corta.</translation>
    </message>
    <message>
        <source>The name of the project file &quot;%1&quot; is too long: changes to it could not be saved. Give the file a shorter name.</source>
        <translation>El nombre del archivo de proyecto &quot;%1&quot; es demasiado largo: sus cambios no se podrían guardar. Dé al archivo un nombre más corto.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged: %2</source>
        <translation>El archivo de proyecto &quot;%1&quot; está dañado: %2</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: no access to the file or its folder (%2).</source>
        <translation>No se puede abrir el archivo de proyecto &quot;%1&quot;: no hay acceso al archivo o a su carpeta (%2).</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is missing: %2.</source>
        <translation>Falta el archivo «%1»: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open read-only: the change is not stored.</source>
        <translation>«%1» está abierto en modo de solo lectura: el cambio no se guarda.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web or mail address: only http, https and mailto links are followed.</source>
        <translation>«%1» no es una dirección web ni de correo: solo se siguen los enlaces http, https y mailto.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is open in another window. Changes made in two windows overwrite each other.

Open it read-only?</source>
        <translation>El proyecto «%1» está abierto en otra ventana. Los cambios realizados en dos ventanas se sobrescriben entre sí.

¿Desea abrirlo en modo de solo lectura?</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is open in another window: it is not overwritten. Close it there first, or choose another name.</source>
        <translation>El proyecto «%1» está abierto en otra ventana: no se sobrescribe. Ciérrelo primero allí o elija otro nombre.</translation>
    </message>
    <message>
        <source>The pieces of article &quot;%1&quot; (%2) add up to more than can be counted. Check the quantity of this article in the rooms of the project.</source>
        <translation>Las piezas del artículo «%1» (%2) suman más de lo que se puede contar. Compruebe la cantidad de este artículo en las estancias del proyecto.</translation>
    </message>
    <message>
        <source>The report database &quot;%1&quot; is missing: %2.</source>
        <translation>Falta la base de datos de informes «%1»: %2.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>el archivo está dañado (%1)</translation>
    </message>
    <message>
        <source>the Products table holds no articles</source>
        <translation>la tabla Products no contiene artículos</translation>
    </message>
    <message>
        <source>the column %1 is declared &quot;%2&quot;, not as a number</source>
        <translation>la columna %1 está declarada como «%2», no como número</translation>
    </message>
    <message>
        <source>%1 articles have no number in %2 (the first: ID %3 holds %4)</source>
        <translation>%1 artículos no tienen número en %2 (el primero: ID %3 contiene %4)</translation>
    </message>
    <message>
        <source>The product catalogue &quot;%1&quot; cannot be used: %2.</source>
        <translation>El catálogo de productos «%1» no se puede usar: %2.</translation>
    </message>
    <message>
        <source>Choose another catalogue in the settings or download it again.</source>
        <translation>Elija otro catálogo en la configuración o descárguelo de nuevo.</translation>
    </message>
    <message>
        <source>The product catalogue &quot;%1&quot; opens, but:
%2.</source>
        <translation>El catálogo de productos «%1» se abre, pero:
%2.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The project file &quot;%1&quot; does not exist.</source>
        <translation>El archivo de proyecto «%1» no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an Orbeck Designer project file.</source>
        <translation>«%1» no es un archivo de proyecto de Orbeck Designer.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read: %2</source>
        <translation>No se puede leer el archivo de proyecto «%1»: %2</translation>
    </message>
    <message>
        <source>Building:</source>
        <translation>Edificio:</translation>
    </message>
    <message>
        <source>SKU:</source>
        <translation>Ref.:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Socket:</source>
        <translation>Casquillo:</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>Potencia:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Lumens:</source>
        <translation>Lúmenes:</translation>
    </message>
    <message>
        <source>Add more articles</source>
        <translation>Añadir más artículos</translation>
    </message>
    <message>
        <source>Orbeck DataBase articles</source>
        <translation>Artículos de la base de datos de Orbeck</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Borrar filtro</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation>No se puede abrir el archivo de proyecto «%1»: %2</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TAddArticleForm</name>
    <message>
        <source>Add Article</source>
        <translation>Añadir artículo</translation>
    </message>
    <message>
        <source>Enter quantity:</source>
        <translation>Introduzca la cantidad:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Please enter a quantity.</source>
        <translation>Introduzca una cantidad.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid quantity: enter a whole number from 0 to %2.</source>
        <translation>«%1» no es una cantidad válida: introduzca un número entero de 0 a %2.</translation>
    </message>
</context>
<context>
    <name>TArticlePicForm</name>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TCatalogDownload</name>
    <message>
        <source>Cannot write the catalogue in %1: %2</source>
        <translation>No se puede escribir el catálogo en %1: %2</translation>
    </message>
    <message>
        <source>it is not an SQLite database</source>
        <translation>no es una base de datos SQLite</translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation>el archivo está incompleto</translation>
    </message>
    <message>
        <source>The download address &quot;%1&quot; is not an http or https address.</source>
        <translation>La dirección de descarga «%1» no es una dirección http o https.</translation>
    </message>
    <message>
        <source>The server did not answer for %1 seconds; the download was given up.</source>
        <translation>El servidor no respondió durante %1 segundos; se abandonó la descarga.</translation>
    </message>
    <message>
        <source>The download was cut short: %1 of %2 bytes received.
The catalogue was not changed.</source>
        <translation>La descarga se interrumpió: se recibieron %1 de %2 bytes.
El catálogo no se ha modificado.</translation>
    </message>
    <message>
        <source>The downloaded file is not a product catalogue: %1.
The catalogue was not changed.</source>
        <translation>El archivo descargado no es un catálogo de productos: %1.
El catálogo no se ha modificado.</translation>
    </message>
    <message>
        <source>Cannot replace the catalogue %1: %2</source>
        <translation>No se puede reemplazar el catálogo %1: %2</translation>
    </message>
    <message>
        <source>The download was cancelled.
The catalogue was not changed.</source>
        <translation>Se canceló la descarga.
El catálogo no se ha modificado.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes</source>
        <translation>%1 de %2 bytes</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>The download was given up: %1 received in %2 seconds, slower than %3 bytes per second.
The catalogue was not changed.</source>
        <translation>Se abandonó la descarga: se recibieron %1 en %2 segundos, más lento que %3 bytes por segundo.
El catálogo no se ha modificado.</translation>
    </message>
</context>
<context>
    <name>TCreateProjectForm</name>
    <message>
        <source>From here you will create a new design for lighting your home</source>
        <translation>Desde aquí creará un nuevo proyecto de iluminación para su vivienda</translation>
    </message>
    <message>
        <source>New Home</source>
        <translation>Nueva vivienda</translation>
    </message>
    <message>
        <source>From here you will create a new design for lighting your office</source>
        <translation>Desde aquí creará un nuevo proyecto de iluminación para su oficina</translation>
    </message>
    <message>
        <source>New Office</source>
        <translation>Nueva oficina</translation>
    </message>
    <message>
        <source>From here you will create a new design for industry</source>
        <translation>Desde aquí creará un nuevo proyecto para la industria</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industria</translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Simply enter the required information and start working</source>
        <translation>Introduzca los datos necesarios y empiece a trabajar</translation>
    </message>
    <message>
        <source>Enter file path and name&amp;</source>
        <translation>Introduzca la ruta y el nombre del archivo:</translation>
    </message>
    <message>
        <source>Search folder to create project</source>
        <translation>Buscar la carpeta del proyecto</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Create new project</source>
        <translation>Crear un proyecto nuevo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close and break function</source>
        <translation>Cerrar sin crear</translation>
    </message>
    <message>
        <source>Create Orbeck Project</source>
        <translation>Crear proyecto de Orbeck</translation>
    </message>
    <message>
        <source>Orbeck Designer Project (*.orbeckprj)</source>
        <translation>Proyecto de Orbeck Designer (*.orbeckprj)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Please enter valid file name of project !</source>
        <translation>Introduzca un nombre de archivo de proyecto válido.</translation>
    </message>
    <message>
        <source>Project file already exists. Do you want to overwrite ?</source>
        <translation>El archivo de proyecto ya existe. ¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>Problem arose when creating project !</source>
        <translation>Se produjo un problema al crear el proyecto.</translation>
    </message>
</context>
<context>
    <name>TDBNavigator</name>
    <message>
        <source>First record</source>
        <translation>Primer registro</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Registro anterior</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Registro siguiente</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Último registro</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Insertar registro</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Eliminar registro</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Editar registro</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Cancelar cambios</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Actualizar datos</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>¿Eliminar el registro?</translation>
    </message>
</context>
<context>
    <name>TFullScreenDBForm</name>
    <message>
        <source>DataBase - full screen</source>
        <translation>Base de datos - pantalla completa</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Borrar filtro</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Volver</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>Recent Project Files</source>
        <translation>Proyectos recientes</translation>
    </message>
    <message>
        <source>Last access projects in the Designer application</source>
        <translation>Proyectos abiertos recientemente en Designer</translation>
    </message>
    <message>
        <source>Select a document to open and edit</source>
        <translation>Seleccione un documento para abrirlo y editarlo</translation>
    </message>
    <message>
        <source>Дата на достъп:</source>
        <translation>Último acceso:</translation>
    </message>
    <message>
        <source>Open Recent Project</source>
        <translation>Abrir proyecto reciente</translation>
    </message>
    <message>
        <source>Edit project document</source>
        <translation>Editar el documento del proyecto</translation>
    </message>
    <message>
        <source>Delete shortcut</source>
        <translation>Eliminar acceso directo</translation>
    </message>
    <message>
        <source>Delete mark shortcut</source>
        <translation>Eliminar el acceso directo marcado</translation>
    </message>
    <message>
        <source>My Home Project</source>
        <translation>Proyecto de vivienda</translation>
    </message>
    <message>
        <source>My Office Project</source>
        <translation>Proyecto de oficina</translation>
    </message>
    <message>
        <source>Industry Project</source>
        <translation>Proyecto industrial</translation>
    </message>
    <message>
        <source>Create new project document</source>
        <translation>Crear un proyecto nuevo</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Edit existing document file</source>
        <translation>Editar un archivo de proyecto existente</translation>
    </message>
    <message>
        <source>Orbeck WEB</source>
        <translation>Web Orbeck</translation>
    </message>
    <message>
        <source>Go to Orbeck web site</source>
        <translation>Ir al sitio web de Orbeck</translation>
    </message>
    <message>
        <source>Orbeck e-shop</source>
        <translation>Tienda online</translation>
    </message>
    <message>
        <source>Go to Orbeck e-shop</source>
        <translation>Ir a la tienda online de Orbeck</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Edit application setings</source>
        <translation>Editar la configuración de la aplicación</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit from application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>Select and start work...</source>
        <translation>Seleccione y empiece a trabajar...</translation>
    </message>
    <message>
        <source>Delete All shortcuts</source>
        <translation>Eliminar todos los accesos directos</translation>
    </message>
    <message>
        <source>Orbeck Project</source>
        <translation>Proyecto de Orbeck</translation>
    </message>
    <message>
        <source>Orbeck Designer Project (*.orbeckprj)</source>
        <translation>Proyecto de Orbeck Designer (*.orbeckprj)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>TProjectForm</name>
    <message>
        <source>Building data</source>
        <translation>Datos del edificio</translation>
    </message>
    <message>
        <source>Go Back / Data Build Model /</source>
        <translation>Volver / Modelo del edificio /</translation>
    </message>
    <message>
        <source>Go to build data screen</source>
        <translation>Ir a los datos del edificio</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Habitación:</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Superficie:</translation>
    </message>
    <message>
        <source>Vol:</source>
        <translation>Volumen:</translation>
    </message>
    <message>
        <source>Luxes:</source>
        <translation>Iluminancia:</translation>
    </message>
    <message>
        <source>Recommended:</source>
        <translation>Recomendado:</translation>
    </message>
    <message>
        <source>Selected Luxes:</source>
        <translation>Lux obtenidos:</translation>
    </message>
    <message>
        <source>Room Status:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Casq.</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potencia</translation>
    </message>
    <message>
        <source>Lumens</source>
        <translation>Lúmenes</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Information - no room selected</source>
        <translation>Información - ninguna habitación seleccionada</translation>
    </message>
    <message>
        <source>Please Select Room / Office Room / Industry Workshop</source>
        <translation>Seleccione una habitación / sala de oficina / nave industrial</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Specification</source>
        <translation>Especificación</translation>
    </message>
    <message>
        <source>Go to build specification</source>
        <translation>Ir a crear la especificación</translation>
    </message>
    <message>
        <source>Add more articles</source>
        <translation>Añadir más artículos</translation>
    </message>
    <message>
        <source>1 piece</source>
        <translation>1 unidad</translation>
    </message>
    <message>
        <source>%1 pieces</source>
        <translation>%1 unidades</translation>
    </message>
    <message>
        <source>View Picture</source>
        <translation>Ver imagen</translation>
    </message>
    <message>
        <source>Search in DataBase</source>
        <translation>Buscar en la base de datos</translation>
    </message>
    <message>
        <source>House Data</source>
        <translation>Vivienda</translation>
    </message>
    <message>
        <source>Enter number of rooms:</source>
        <translation>Número de habitaciones:</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Habitaciones</translation>
    </message>
    <message>
        <source>Activate Room</source>
        <translation>Habitación activa</translation>
    </message>
    <message>
        <source>Room information</source>
        <translation>Información de la habitación</translation>
    </message>
    <message>
        <source>This Room</source>
        <translation>Esta habitación</translation>
    </message>
    <message>
        <source>Type of Room</source>
        <translation>Tipo de habitación</translation>
    </message>
    <message>
        <source>Office Data</source>
        <translation>Oficina</translation>
    </message>
    <message>
        <source>Office Rooms</source>
        <translation>Salas de oficina</translation>
    </message>
    <message>
        <source>Activate Office Room</source>
        <translation>Sala activa</translation>
    </message>
    <message>
        <source>Office Room information</source>
        <translation>Información de la sala</translation>
    </message>
    <message>
        <source>This Office Room</source>
        <translation>Esta sala</translation>
    </message>
    <message>
        <source>Industry Data</source>
        <translation>Industria</translation>
    </message>
    <message>
        <source>Enter number of halls:</source>
        <translation>Número de naves:</translation>
    </message>
    <message>
        <source>Workshop Halls</source>
        <translation>Naves</translation>
    </message>
    <message>
        <source>Activate Workshop Room</source>
        <translation>Nave activa</translation>
    </message>
    <message>
        <source>This Workshop</source>
        <translation>Esta nave</translation>
    </message>
    <message>
        <source>Type of Workshop Room</source>
        <translation>Tipo de nave</translation>
    </message>
    <message>
        <source>Data for your light project</source>
        <translation>Datos de su proyecto de iluminación</translation>
    </message>
    <message>
        <source>Describe in detail your building.</source>
        <translation>Describa su edificio en detalle.</translation>
    </message>
    <message>
        <source>This information is needed for subsequent calculations.</source>
        <translation>Estos datos son necesarios para los cálculos posteriores.</translation>
    </message>
    <message>
        <source>Building Data</source>
        <translation>Datos del edificio</translation>
    </message>
    <message>
        <source>Enter number of floors:</source>
        <translation>Número de plantas:</translation>
    </message>
    <message>
        <source>Floors</source>
        <translation>Plantas</translation>
    </message>
    <message>
        <source>Activate Floor</source>
        <translation>Planta activa</translation>
    </message>
    <message>
        <source>Floor information</source>
        <translation>Información de la planta</translation>
    </message>
    <message>
        <source>Width [m.]</source>
        <translation>Anchura [m]</translation>
    </message>
    <message>
        <source>Lenght [m.]</source>
        <translation>Longitud [m]</translation>
    </message>
    <message>
        <source>Height [m.]</source>
        <translation>Altura [m]</translation>
    </message>
    <message>
        <source>Area [m2.]</source>
        <translation>Superficie [m²]</translation>
    </message>
    <message>
        <source>Vol [m3.]</source>
        <translation>Volumen [m³]</translation>
    </message>
    <message>
        <source>Enter Area [m2]</source>
        <translation>Introducir superficie [m²]</translation>
    </message>
    <message>
        <source>Click and enter area of room</source>
        <translation>Haga clic para introducir la superficie de la habitación</translation>
    </message>
    <message>
        <source>Select type of room</source>
        <translation>Seleccione el tipo de habitación</translation>
    </message>
    <message>
        <source>Recommended norm</source>
        <translation>Norma recomendada</translation>
    </message>
    <message>
        <source>Select type of walls</source>
        <translation>Seleccione el tipo de paredes</translation>
    </message>
    <message>
        <source>Wall Color</source>
        <translation>Color de paredes</translation>
    </message>
    <message>
        <source>Simple preview</source>
        <translation>Vista previa simple</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Anchura:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Lenght:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Go to calculation screen</source>
        <translation>Ir a los cálculos</translation>
    </message>
    <message>
        <source>Orbeck Designer | Project</source>
        <translation>Orbeck Designer | Proyecto</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Orbeck LED Data Project</source>
        <translation>Datos LED del proyecto</translation>
    </message>
    <message>
        <source>Project LED Data</source>
        <translation>Datos LED</translation>
    </message>
    <message>
        <source>Select Orbeck articles for rooms</source>
        <translation>Seleccionar artículos de Orbeck para las habitaciones</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
    <message>
        <source>Start windows Calculator</source>
        <translation>Abrir la calculadora</translation>
    </message>
    <message>
        <source>Orbeck Catalog</source>
        <translation>Catálogo</translation>
    </message>
    <message>
        <source>Open Orbeck tehnical catalog</source>
        <translation>Abrir el catálogo técnico de Orbeck</translation>
    </message>
    <message>
        <source>WEB Site Orbeck</source>
        <translation>Web Orbeck</translation>
    </message>
    <message>
        <source>Go to WEB site</source>
        <translation>Ir al sitio web</translation>
    </message>
    <message>
        <source>E-Shop Orbeck</source>
        <translation>Tienda</translation>
    </message>
    <message>
        <source>Go to E-Shop site</source>
        <translation>Ir a la tienda online</translation>
    </message>
    <message>
        <source>Create specification report</source>
        <translation>Crear el informe de especificación</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Read help system</source>
        <translation>Abrir la ayuda</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit project module</source>
        <translation>Salir del proyecto</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Build Data</source>
        <translation>Datos del edificio</translation>
    </message>
    <message>
        <source>Orbeck LED Data</source>
        <translation>Datos LED de Orbeck</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Preview Simple Report</source>
        <translation>Vista previa del informe simple</translation>
    </message>
    <message>
        <source>Preview Detailed Report</source>
        <translation>Vista previa del informe detallado</translation>
    </message>
    <message>
        <source>Help system</source>
        <translation>Sistema de ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nombre del proyecto:</translation>
    </message>
    <message>
        <source>Create Date:</source>
        <translation>Fecha de creación:</translation>
    </message>
    <message>
        <source>Edit Date:</source>
        <translation>Fecha de modificación:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>User phone:</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>User e-mail:</source>
        <translation>Correo electrónico:</translation>
    </message>
    <message>
        <source>Project information:</source>
        <translation>Información del proyecto:</translation>
    </message>
    <message>
        <source>This project describes the standards for light of my </source>
        <translation>Este proyecto describe las normas de iluminación de </translation>
    </message>
    <message>
        <source>home, office or factory. Information and calculations </source>
        <translation>mi vivienda, oficina o fábrica. Los datos y cálculos </translation>
    </message>
    <message>
        <source>are not suitable for work project. If you need accurate </source>
        <translation>no sirven para un proyecto de obra. Para cálculos </translation>
    </message>
    <message>
        <source>calculations, contact your nearest Orbeck distributor.</source>
        <translation>exactos, consulte a su distribuidor de Orbeck.</translation>
    </message>
    <message>
        <source>My Home</source>
        <translation>Mi vivienda</translation>
    </message>
    <message>
        <source>My Office</source>
        <translation>Mi oficina</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industria</translation>
    </message>
    <message>
        <source>Project summary…</source>
        <translation>Resumen del proyecto…</translation>
    </message>
    <message>
        <source>Please add a floor first: rooms belong to a floor.</source>
        <translation>Añada primero una planta: las estancias pertenecen a una planta.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (solo lectura)</translation>
    </message>
</context>
<context>
    <name>TProjectSummaryForm</name>
    <message>
        <source>The file could not be written: %1
%2</source>
        <translation>No se pudo escribir el archivo: %1
%2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>El archivo «%1» ya existe. ¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>TSelectReportForm</name>
    <message>
        <source>Reports</source>
        <translation>Informes</translation>
    </message>
    <message>
        <source>Reports Dialog</source>
        <translation>Selección de informe</translation>
    </message>
    <message>
        <source>Build Document</source>
        <translation>Crear documento</translation>
    </message>
    <message>
        <source>You can create two types of reports.</source>
        <translation>Puede crear dos tipos de informe.</translation>
    </message>
    <message>
        <source>Please select the respective type and continue.</source>
        <translation>Seleccione el tipo correspondiente y continúe.</translation>
    </message>
    <message>
        <source>Simple report with grouped items</source>
        <translation>Informe simple con artículos agrupados</translation>
    </message>
    <message>
        <source>Detailed report with information about items</source>
        <translation>Informe detallado con información de los artículos</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview created report</source>
        <translation>Vista previa del informe creado</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Application settings</source>
        <translation>Configuración de la aplicación</translation>
    </message>
    <message>
        <source>Make the necessary settings for proper functioning of the application.</source>
        <translation>Realice los ajustes necesarios para el buen funcionamiento de la aplicación.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Close settings form</source>
        <translation>Cerrar la configuración</translation>
    </message>
    <message>
        <source>Local Settings</source>
        <translation>Configuración local</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Configuración de red</translation>
    </message>
    <message>
        <source>User data:</source>
        <translation>Datos del usuario:</translation>
    </message>
    <message>
        <source>Name and surname</source>
        <translation>Nombre y apellidos</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Data Base of Application:</source>
        <translation>Base de datos de la aplicación:</translation>
    </message>
    <message>
        <source>Path to data base:</source>
        <translation>Ruta de la base de datos:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Select Application Language:</source>
        <translation>Seleccione el idioma de la aplicación:</translation>
    </message>
    <message>
        <source>Please restart application to change language</source>
        <translation>Reinicie la aplicación para cambiar el idioma</translation>
    </message>
    <message>
        <source>Save or Cancel data to DB:</source>
        <translation>Guardar o cancelar los datos:</translation>
    </message>
    <message>
        <source>Link to WEB site of Orbeck:</source>
        <translation>Enlace al sitio web de Orbeck:</translation>
    </message>
    <message>
        <source>WEB Link:</source>
        <translation>Enlace web:</translation>
    </message>
    <message>
        <source>Link to E-SHOP of Orbeck:</source>
        <translation>Enlace a la tienda online de Orbeck:</translation>
    </message>
    <message>
        <source>Link to DataBase Server for automatic update of data:</source>
        <translation>Enlace al servidor para la actualización automática de los datos:</translation>
    </message>
    <message>
        <source>Set default application data base</source>
        <translation>Usar la base de datos predeterminada</translation>
    </message>
    <message>
        <source>Find Data Base</source>
        <translation>Buscar archivo</translation>
    </message>
    <message>
        <source>Find DataBase of your system</source>
        <translation>Buscar la base de datos del sistema</translation>
    </message>
    <message>
        <source>Select Application Language</source>
        <translation>Seleccione el idioma de la aplicación</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Press to update your database with Orbeck articles</source>
        <translation>Pulse para actualizar la base de datos con los artículos de Orbeck</translation>
    </message>
    <message>
        <source>Save record</source>
        <translation>Guardar los datos</translation>
    </message>
    <message>
        <source>Cancel record</source>
        <translation>Cancelar los cambios</translation>
    </message>
    <message>
        <source>Open Data Base File</source>
        <translation>Abrir archivo de base de datos</translation>
    </message>
    <message>
        <source>Designer Data Base (*.db)</source>
        <translation>Base de datos de Designer (*.db)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop the download and keep the catalogue you have</source>
        <translation>Detener la descarga y conservar el catálogo actual</translation>
    </message>
</context>
<context>
    <name>TSplash</name>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>el archivo está dañado (%1)</translation>
    </message>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Orbeck Designer cannot start: &quot;%1&quot; cannot be read: %2</source>
        <translation>Orbeck Designer no puede iniciarse: no se puede leer «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TWaitForm</name>
    <message>
        <source>Wait</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>Wait application works...</source>
        <translation>Espere, por favor...</translation>
    </message>
</context>
</TS>
