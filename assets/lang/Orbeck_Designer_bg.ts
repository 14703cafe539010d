<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg" sourcelanguage="en">
<context>
    <name>AppPaths</name>
    <message>
        <source>the folder &quot;%1&quot; is full: &quot;%2&quot; could not be copied there (%3)</source>
        <translation>папката „%1“ е пълна: „%2“ не можа да се копира там (%3)</translation>
    </message>
    <message>
        <source>&quot;%2&quot; could not be copied into the folder &quot;%1&quot;: %3</source>
        <translation>„%2“ не можа да се копира в папката „%1“: %3</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>the file system took no more bytes</source>
        <translation>файловата система не прие повече байтове</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Не може да се запише „%1“: %2</translation>
    </message>
    <message>
        <source>the file was not opened</source>
        <translation>файлът не беше отворен</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--summary needs the file to write and one project.</source>
        <translation>--summary изисква файла за запис и един проект.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 изисква стойност.</translation>
    </message>
    <message>
        <source>%1 needs a value, not the option &quot;%2&quot; (a file name that starts with &quot;-&quot; is given as %1=FILE).</source>
        <translation>%1 изисква стойност, а не опцията „%2“ (име на файл, което започва с „-“, се задава като %1=FILE).</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the project file the command reads. Choose another file to write.</source>
        <translation>Не може да се запише „%1“: това е файлът на проекта, който командата чете. Изберете друг файл за запис.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the program&apos;s own file &quot;%2&quot;. Choose another file to write.</source>
        <translation>Не може да се запише „%1“: това е собственият файл на програмата „%2“. Изберете друг файл за запис.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестна грешка</translation>
    </message>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Потвърждение</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Грешка в базата данни</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Selected file missing.<byte value="xd"/>Confirm Remove Shortcut !</source>
        <translation>Избраният файл липсва.<byte value="xd"/>Потвърдете премахването на прекия път!</translation>
    </message>
    <message>
        <source>Confirm Delete All Shortcuts !</source>
        <translation>Потвърдете изтриването на всички преки пътища!</translation>
    </message>
    <message>
        <source>Confirm Remove Shortcut !</source>
        <translation>Потвърдете премахването на прекия път!</translation>
    </message>
    <message>
        <source>Please confirm you exit the application !</source>
        <translation>Потвърдете, че искате да излезете от приложението!</translation>
    </message>
    <message>
        <source>Please confirm you exit the Orbeck Designer Project File !</source>
        <translation>Потвърдете, че искате да затворите проекта на Orbeck Designer!</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the last </source>
        <translation>Наистина ли искате да изтриете последните </translation>
    </message>
    <message>
        <source> floors ?</source>
        <translation> етажа?</translation>
    </message>
    <message>
        <source> rooms ?</source>
        <translation> стаи?</translation>
    </message>
    <message>
        <source>Please Select Room...</source>
        <translation>Изберете стая...</translation>
    </message>
    <message>
        <source>Please Select Office Room...</source>
        <translation>Изберете офисно помещение...</translation>
    </message>
    <message>
        <source>Please Select Industry Workshop Hall...</source>
        <translation>Изберете производствен цех...</translation>
    </message>
    <message>
        <source>The luxes of selected items are </source>
        <translation>Осветеността на избраните артикули е с </translation>
    </message>
    <message>
        <source>% higher than recomended</source>
        <translation>% по-висока от препоръчителната</translation>
    </message>
    <message>
        <source>\Orbeck_DesignerHelp_ENG.pdf</source>
        <translation>\Orbeck_DesignerHelp_BGR.pdf</translation>
    </message>
    <message>
        <source>Article &quot;%1&quot; (%2, row %3): LumensCalc %4, Quantity %5</source>
        <translation>Артикул „%1“ (%2, ред %3): LumensCalc %4, Quantity %5</translation>
    </message>
    <message>
        <source>Requirement: PowerNeed %1, LuxsNeed %2</source>
        <translation>Изискване: PowerNeed %1, LuxsNeed %2</translation>
    </message>
    <message>
        <source>Room &quot;%1&quot; has figures that are not finite numbers or too large to add up; the room does not count as lit until they are corrected.</source>
        <translation>Стая „%1“ съдържа стойности, които не са крайни числа или са твърде големи, за да бъдат събрани; стаята не се смята за осветена, докато не бъдат поправени.</translation>
    </message>
    <message>
        <source>The path of the project file &quot;%1&quot; is too long to open. Move the file to a folder with a shorter path.</source>
        <translation>Пътят на файла с проект &quot;%1&quot; е твърде дълъг, за да бъде отворен. Преместете файла в папка с по-кратък път.</translation>
    </message>
    <message>
        <source>The name of the project file &quot;%1&quot; is too long: changes to it could not be saved. Give the file a shorter name.</source>
        <translation>Името на файла с проект &quot;%1&quot; е твърде дълго: промените в него не биха могли да бъдат записани. Дайте на файла по-кратко име.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged: %2</source>
        <translation>Файлът с проект &quot;%1&quot; е повреден: %2</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: no access to the file or its folder (%2).</source>
        <translation>Файлът с проект &quot;%1&quot; не може да бъде отворен: няма достъп до файла или папката му (%2).</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is missing: %2.</source>
        <translation>Файлът „%1“ липсва: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open read-only: the change is not stored.</source>
        <translation>„%1“ е отворен само за четене: промяната не е запазена.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web or mail address: only http, https and mailto links are followed.</source>
        <translation>„%1“ не е уеб или имейл адрес: отварят се само връзки http, https и mailto.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is open in another window. Changes made in two windows overwrite each other.

Open it read-only?</source>
        <translation>Проектът „%1“ е отворен в друг прозорец. Промените, направени в два прозореца, се презаписват взаимно.

Да се отвори ли само за четене?</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is open in another window: it is not overwritten. Close it there first, or choose another name.</source>
        <translation>Проектът „%1“ е отворен в друг прозорец: той не е презаписан. Първо го затворете там или изберете друго име.</translation>
    </message>
    <message>
        <source>The pieces of article &quot;%1&quot; (%2) add up to more than can be counted. Check the quantity of this article in the rooms of the project.</source>
        <translation>Сборът от бройките на артикул „%1“ (%2) е твърде голям, за да бъде преброен. Проверете количеството на този артикул в помещенията на проекта.</translation>
    </message>
    <message>
        <source>The report database &quot;%1&quot; is missing: %2.</source>
        <translation>Базата данни за отчетите „%1“ липсва: %2.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>файлът не съществува</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>това е папка, а не файл</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>файлът е повреден (%1)</translation>
    </message>
    <message>
        <source>the Products table holds no articles</source>
        <translation>таблицата Products не съдържа артикули</translation>
    </message>
    <message>
        <source>the column %1 is declared &quot;%2&quot;, not as a number</source>
        <translation>колоната %1 е декларирана като „%2“, а не като число</translation>
    </message>
    <message>
        <source>%1 articles have no number in %2 (the first: ID %3 holds %4)</source>
        <translation>%1 артикула нямат число в %2 (първият: ID %3 съдържа %4)</translation>
    </message>
    <message>
        <source>The product catalogue &quot;%1&quot; cannot be used: %2.</source>
        <translation>Продуктовият каталог „%1“ не може да се използва: %2.</translation>
    </message>
    <message>
        <source>Choose another catalogue in the settings or download it again.</source>
        <translation>Изберете друг каталог в настройките или го изтеглете отново.</translation>
    </message>
    <message>
        <source>The product catalogue &quot;%1&quot; opens, but:
%2.</source>
        <translation>Продуктовият каталог „%1“ се отваря, но:
%2.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The project file &quot;%1&quot; does not exist.</source>
        <translation>Файлът на проекта „%1“ не съществува.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an Orbeck Designer project file.</source>
        <translation>„%1“ не е файл на проект на Orbeck Designer.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read: %2</source>
        <translation>Файлът на проекта „%1“ не може да бъде прочетен: %2</translation>
    </message>
    <message>
        <source>Building:</source>
        <translation>Сграда:</translation>
    </message>
    <message>
        <source>SKU:</source>
        <translation>Код:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Име:</translation>
    </message>
    <message>
        <source>Socket:</source>
        <translation>Цокъл:</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>Мощност:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвят:</translation>
    </message>
    <message>
        <source>Lumens:</source>
        <translation>Лумени:</translation>
    </message>
    <message>
        <source>Add more articles</source>
        <translation>Добавяне на още артикули</translation>
    </message>
    <message>
        <source>Orbeck DataBase articles</source>
        <translation>Артикули от базата данни на Orbeck</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Изчистване на филтъра</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Файлът на проекта „%1“ не може да бъде отворен: %2</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Не</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отказ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затваряне</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отваряне</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Запис</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>За програмата</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затваряне</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Затваряне на прозореца</translation>
    </message>
</context>
<context>
    <name>TAddArticleForm</name>
    <message>
        <source>Add Article</source>
        <translation>Добавяне на артикул</translation>
    </message>
    <message>
        <source>Enter quantity:</source>
        <translation>Въведете количество:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отказ</translation>
    </message>
    <message>
        <source>Please enter a quantity.</source>
        <translation>Моля, въведете количество.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid quantity: enter a whole number from 0 to %2.</source>
        <translation>„%1“ не е валидно количество: въведете цяло число от 0 до %2.</translation>
    </message>
</context>
<context>
    <name>TArticlePicForm</name>
    <message>
        <source>Picture</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затваряне</translation>
    </message>
</context>
<context>
    <name>TCatalogDownload</name>
    <message>
        <source>Cannot write the catalogue in %1: %2</source>
        <translation>Каталогът не може да се запише в %1: %2</translation>
    </message>
    <message>
        <source>it is not an SQLite database</source>
        <translation>това не е база данни SQLite</translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation>файлът е непълен</translation>
    </message>
    <message>
        <source>The download address &quot;%1&quot; is not an http or https address.</source>
        <translation>Адресът за изтегляне „%1“ не е http или https адрес.</translation>
    </message>
    <message>
        <source>The server did not answer for %1 seconds; the download was given up.</source>
        <translation>Сървърът не отговори в продължение на %1 секунди; изтеглянето беше прекратено.</translation>
    </message>
    <message>
        <source>The download was cut short: %1 of %2 bytes received.
The catalogue was not changed.</source>
        <translation>Изтеглянето беше прекъснато: получени са %1 от %2 байта.
Каталогът не беше променен.</translation>
    </message>
    <message>
        <source>The downloaded file is not a product catalogue: %1.
The catalogue was not changed.</source>
        <translation>Изтегленият файл не е продуктов каталог: %1.
Каталогът не беше променен.</translation>
    </message>
    <message>
        <source>Cannot replace the catalogue %1: %2</source>
        <translation>Каталогът %1 не може да бъде заменен: %2</translation>
    </message>
    <message>
        <source>The download was cancelled.
The catalogue was not changed.</source>
        <translation>Изтеглянето беше отменено.
Каталогът не беше променен.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes</source>
        <translation>%1 от %2 байта</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байта</translation>
    </message>
    <message>
        <source>The download was given up: %1 received in %2 seconds, slower than %3 bytes per second.
The catalogue was not changed.</source>
        <translation>Изтеглянето беше прекратено: получени са %1 за %2 секунди, по-бавно от %3 байта в секунда.
Каталогът не беше променен.</translation>
    </message>
</context>
<context>
    <name>TCreateProjectForm</name>
    <message>
        <source>From here you will create a new design for lighting your home</source>
        <translation>Оттук ще създадете нов проект за осветлението на вашия дом</translation>
    </message>
    <message>
        <source>New Home</source>
        <translation>Нов дом</translation>
    </message>
    <message>
        <source>From here you will create a new design for lighting your office</source>
        <translation>Оттук ще създадете нов проект за осветлението на вашия офис</translation>
    </message>
    <message>
        <source>New Office</source>
        <translation>Нов офис</translation>
    </message>
    <message>
        <source>From here you will create a new design for industry</source>
        <translation>Оттук ще създадете нов проект за промишлена сграда</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Промишленост</translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation>Нов проект</translation>
    </message>
    <message>
        <source>Simply enter the required information and start working</source>
        <translation>Въведете нужните данни и започнете работа</translation>
    </message>
    <message>
        <source>Enter file path and name&amp;</source>
        <translation>Въведете път и име на файла:</translation>
    </message>
    <message>
        <source>Search folder to create project</source>
        <translation>Избор на папка за проекта</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Създаване</translation>
    </message>
    <message>
        <source>Create new project</source>
        <translation>Създаване на нов проект</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затваряне</translation>
    </message>
    <message>
        <source>Close and break function</source>
        <translation>Затваряне без създаване</translation>
    </message>
    <message>
        <source>Create Orbeck Project</source>
        <translation>Създаване на проект на Orbeck</translation>
    </message>
    <message>
        <source>Orbeck Designer Project (*.orbeckprj)</source>
        <translation>Проект на Orbeck Designer (*.orbeckprj)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Всички файлове (*)</translation>
    </message>
    <message>
        <source>Please enter valid file name of project !</source>
        <translation>Въведете валидно име на файла на проекта!</translation>
    </message>
    <message>
        <source>Project file already exists. Do you want to overwrite ?</source>
        <translation>Файлът на проекта вече съществува. Искате ли да го презапишете?</translation>
    </message>
    <message>
        <source>Problem arose when creating project !</source>
        <translation>Възникна проблем при създаването на проекта!</translation>
    </message>
</context>
<context>
    <name>TDBNavigator</name>
    <message>
        <source>First record</source>
        <translation>Първи запис</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Предишен запис</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Следващ запис</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Последен запис</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Вмъкване на запис</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Изтриване на запис</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Редактиране на запис</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Запис на промените</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Отказ от промените</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Опресняване на данните</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Да се изтрие ли записът?</translation>
    </message>
</context>
<context>
    <name>TFullScreenDBForm</name>
    <message>
        <source>DataBase - full screen</source>
        <translation>База данни - цял екран</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Изчистване на филтъра</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Назад</translation>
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
        <translation>Последни проекти</translation>
    </message>
    <message>
        <source>Last access projects in the Designer application</source>
        <translation>Проекти, отваряни наскоро в Designer</translation>
    </message>
    <message>
        <source>Select a document to open and edit</source>
        <translation>Изберете документ за отваряне и редактиране</translation>
    </message>
    <message>
        <source>Дата на достъп:</source>
        <translation>Дата на достъп:</translation>
    </message>
    <message>
        <source>Open Recent Project</source>
        <translation>Отваряне на проекта</translation>
    </message>
    <message>
        <source>Edit project document</source>
        <translation>Редактиране на проекта</translation>
    </message>
    <message>
        <source>Delete shortcut</source>
        <translation>Изтриване на прекия път</translation>
    </message>
    <message>
        <source>Delete mark shortcut</source>
        <translation>Изтриване на маркирания пряк път</translation>
    </message>
    <message>
        <source>My Home Project</source>
        <translation>Проект за дом</translation>
    </message>
    <message>
        <source>My Office Project</source>
        <translation>Проект за офис</translation>
    </message>
    <message>
        <source>Industry Project</source>
        <translation>Промишлен проект</translation>
    </message>
    <message>
        <source>Create new project document</source>
        <translation>Създаване на нов проект</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Отваряне на проект</translation>
    </message>
    <message>
        <source>Edit existing document file</source>
        <translation>Редактиране на съществуващ проект</translation>
    </message>
    <message>
        <source>Orbeck WEB</source>
        <translation>Уебсайт</translation>
    </message>
    <message>
        <source>Go to Orbeck web site</source>
        <translation>Към уеб сайта на Orbeck</translation>
    </message>
    <message>
        <source>Orbeck e-shop</source>
        <translation>Е-магазин</translation>
    </message>
    <message>
        <source>Go to Orbeck e-shop</source>
        <translation>Към онлайн магазина на Orbeck</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Edit application setings</source>
        <translation>Настройки на приложението</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Изход</translation>
    </message>
    <message>
        <source>Exit from application</source>
        <translation>Изход от приложението</translation>
    </message>
    <message>
        <source>Select and start work...</source>
        <translation>Изберете и започнете работа...</translation>
    </message>
    <message>
        <source>Delete All shortcuts</source>
        <translation>Изтриване на всички преки пътища</translation>
    </message>
    <message>
        <source>Orbeck Project</source>
        <translation>Проект на Orbeck</translation>
    </message>
    <message>
        <source>Orbeck Designer Project (*.orbeckprj)</source>
        <translation>Проект на Orbeck Designer (*.orbeckprj)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Всички файлове (*)</translation>
    </message>
</context>
<context>
    <name>TProjectForm</name>
    <message>
        <source>Building data</source>
        <translation>Данни за сградата</translation>
    </message>
    <message>
        <source>Go Back / Data Build Model /</source>
        <translation>Назад / Модел на сградата /</translation>
    </message>
    <message>
        <source>Go to build data screen</source>
        <translation>Към данните за сградата</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Стая:</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Площ:</translation>
    </message>
    <message>
        <source>Vol:</source>
        <translation>Обем:</translation>
    </message>
    <message>
        <source>Luxes:</source>
        <translation>Осветеност:</translation>
    </message>
    <message>
        <source>Recommended:</source>
        <translation>Препоръчано:</translation>
    </message>
    <message>
        <source>Selected Luxes:</source>
        <translation>Постигнато:</translation>
    </message>
    <message>
        <source>Room Status:</source>
        <translation>Състояние:</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Брой</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Име</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Цокъл</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Мощност</translation>
    </message>
    <message>
        <source>Lumens</source>
        <translation>Лумени</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвят</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Цял екран</translation>
    </message>
    <message>
        <source>Information - no room selected</source>
        <translation>Информация - няма избрана стая</translation>
    </message>
    <message>
        <source>Please Select Room / Office Room / Industry Workshop</source>
        <translation>Изберете стая / офисно помещение / производствен цех</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Specification</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Go to build specification</source>
        <translation>Към създаването на спецификация</translation>
    </message>
    <message>
        <source>Add more articles</source>
        <translation>Добавяне на още артикули</translation>
    </message>
    <message>
        <source>1 piece</source>
        <translation>1 брой</translation>
    </message>
    <message>
        <source>%1 pieces</source>
        <translation>%1 броя</translation>
    </message>
    <message>
        <source>View Picture</source>
        <translation>Преглед на изображението</translation>
    </message>
    <message>
        <source>Search in DataBase</source>
        <translation>Търсене в базата данни</translation>
    </message>
    <message>
        <source>House Data</source>
        <translation>Жилище</translation>
    </message>
    <message>
        <source>Enter number of rooms:</source>
        <translation>Брой на стаите:</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Стаи</translation>
    </message>
    <message>
        <source>Activate Room</source>
        <translation>Активна стая</translation>
    </message>
    <message>
        <source>Room information</source>
        <translation>Информация за стаята</translation>
    </message>
    <message>
        <source>This Room</source>
        <translation>Тази стая</translation>
    </message>
    <message>
        <source>Type of Room</source>
        <translation>Вид на стаята</translation>
    </message>
    <message>
        <source>Office Data</source>
        <translation>Офис</translation>
    </message>
    <message>
        <source>Office Rooms</source>
        <translation>Офис помещения</translation>
    </message>
    <message>
        <source>Activate Office Room</source>
        <translation>Активно помещение</translation>
    </message>
    <message>
        <source>Office Room information</source>
        <translation>Информация за помещението</translation>
    </message>
    <message>
        <source>This Office Room</source>
        <translation>Това помещение</translation>
    </message>
    <message>
        <source>Industry Data</source>
        <translation>Предприятие</translation>
    </message>
    <message>
        <source>Enter number of halls:</source>
        <translation>Брой на цеховете:</translation>
    </message>
    <message>
        <source>Workshop Halls</source>
        <translation>Цехове</translation>
    </message>
    <message>
        <source>Activate Workshop Room</source>
        <translation>Активен цех</translation>
    </message>
    <message>
        <source>This Workshop</source>
        <translation>Този цех</translation>
    </message>
    <message>
        <source>Type of Workshop Room</source>
        <translation>Вид на цеха</translation>
    </message>
    <message>
        <source>Data for your light project</source>
        <translation>Данни за вашия светлинен проект</translation>
    </message>
    <message>
        <source>Describe in detail your building.</source>
        <translation>Опишете подробно вашата сграда.</translation>
    </message>
    <message>
        <source>This information is needed for subsequent calculations.</source>
        <translation>Тези данни са нужни за следващите изчисления.</translation>
    </message>
    <message>
        <source>Building Data</source>
        <translation>Данни за сградата</translation>
    </message>
    <message>
        <source>Enter number of floors:</source>
        <translation>Брой на етажите:</translation>
    </message>
    <message>
        <source>Floors</source>
        <translation>Етажи</translation>
    </message>
    <message>
        <source>Activate Floor</source>
        <translation>Активен етаж</translation>
    </message>
    <message>
        <source>Floor information</source>
        <translation>Информация за етажа</translation>
    </message>
    <message>
        <source>Width [m.]</source>
        <translation>Ширина [м]</translation>
    </message>
    <message>
        <source>Lenght [m.]</source>
        <translation>Дължина [м]</translation>
    </message>
    <message>
        <source>Height [m.]</source>
        <translation>Височина [м]</translation>
    </message>
    <message>
        <source>Area [m2.]</source>
        <translation>Площ [м²]</translation>
    </message>
    <message>
        <source>Vol [m3.]</source>
        <translation>Обем [м³]</translation>
    </message>
    <message>
        <source>Enter Area [m2]</source>
        <translation>Въвеждане на площ [м²]</translation>
    </message>
    <message>
        <source>Click and enter area of room</source>
        <translation>Щракнете, за да въведете площта на стаята</translation>
    </message>
    <message>
        <source>Select type of room</source>
        <translation>Изберете вида на стаята</translation>
    </message>
    <message>
        <source>Recommended norm</source>
        <translation>Препоръчителна норма</translation>
    </message>
    <message>
        <source>Select type of walls</source>
        <translation>Изберете вида на стените</translation>
    </message>
    <message>
        <source>Wall Color</source>
        <translation>Цвят на стените</translation>
    </message>
    <message>
        <source>Simple preview</source>
        <translation>Опростен изглед</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Височина:</translation>
    </message>
    <message>
        <source>Lenght:</source>
        <translation>Дължина:</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Напред</translation>
    </message>
    <message>
        <source>Go to calculation screen</source>
        <translation>Към изчисленията</translation>
    </message>
    <message>
        <source>Orbeck Designer | Project</source>
        <translation>Orbeck Designer | Проект</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Orbeck LED Data Project</source>
        <translation>LED данни на проекта</translation>
    </message>
    <message>
        <source>Project LED Data</source>
        <translation>LED данни</translation>
    </message>
    <message>
        <source>Select Orbeck articles for rooms</source>
        <translation>Избор на артикули на Orbeck за стаите</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Калкулатор</translation>
    </message>
    <message>
        <source>Start windows Calculator</source>
        <translation>Стартиране на калкулатора</translation>
    </message>
    <message>
        <source>Orbeck Catalog</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Open Orbeck tehnical catalog</source>
        <translation>Отваряне на техническия каталог на Orbeck</translation>
    </message>
    <message>
        <source>WEB Site Orbeck</source>
        <translation>Сайт Orbeck</translation>
    </message>
    <message>
        <source>Go to WEB site</source>
        <translation>Към уеб сайта</translation>
    </message>
    <message>
        <source>E-Shop Orbeck</source>
        <translation>Е-магазин</translation>
    </message>
    <message>
        <source>Go to E-Shop site</source>
        <translation>Към онлайн магазина</translation>
    </message>
    <message>
        <source>Create specification report</source>
        <translation>Създаване на справка със спецификация</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помощ</translation>
    </message>
    <message>
        <source>Read help system</source>
        <translation>Отваряне на помощта</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Изход</translation>
    </message>
    <message>
        <source>Exit project module</source>
        <translation>Изход от проекта</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>Build Data</source>
        <translation>Данни за сградата</translation>
    </message>
    <message>
        <source>Orbeck LED Data</source>
        <translation>LED данни на Orbeck</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменти</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печат</translation>
    </message>
    <message>
        <source>Preview Simple Report</source>
        <translation>Преглед на простата справка</translation>
    </message>
    <message>
        <source>Preview Detailed Report</source>
        <translation>Преглед на подробната справка</translation>
    </message>
    <message>
        <source>Help system</source>
        <translation>Помощна информация</translation>
    </message>
    <message>
        <source>About</source>
        <translation>За програмата</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Не</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Име на проекта:</translation>
    </message>
    <message>
        <source>Create Date:</source>
        <translation>Дата на създаване:</translation>
    </message>
    <message>
        <source>Edit Date:</source>
        <translation>Дата на промяна:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Потребител:</translation>
    </message>
    <message>
        <source>User phone:</source>
        <translation>Телефон:</translation>
    </message>
    <message>
        <source>User e-mail:</source>
        <translation>Имейл:</translation>
    </message>
    <message>
        <source>Project information:</source>
        <translation>Информация за проекта:</translation>
    </message>
    <message>
        <source>This project describes the standards for light of my </source>
        <translation>Този проект описва нормите за осветление на моя </translation>
    </message>
    <message>
        <source>home, office or factory. Information and calculations </source>
        <translation>дом, офис или завод. Данните и изчисленията не са </translation>
    </message>
    <message>
        <source>are not suitable for work project. If you need accurate </source>
        <translation>подходящи за работен проект. За точни изчисления </translation>
    </message>
    <message>
        <source>calculations, contact your nearest Orbeck distributor.</source>
        <translation>се обърнете към дистрибутор на Orbeck.</translation>
    </message>
    <message>
        <source>My Home</source>
        <translation>Моят дом</translation>
    </message>
    <message>
        <source>My Office</source>
        <translation>Моят офис</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Промишленост</translation>
    </message>
    <message>
        <source>Project summary…</source>
        <translation>Обобщение на проекта…</translation>
    </message>
    <message>
        <source>Please add a floor first: rooms belong to a floor.</source>
        <translation>Първо добавете етаж: помещенията принадлежат на етаж.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (само за четене)</translation>
    </message>
</context>
<context>
    <name>TProjectSummaryForm</name>
    <message>
        <source>The file could not be written: %1
%2</source>
        <translation>Файлът не можа да бъде записан: %1
%2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>Файлът „%1“ вече съществува. Искате ли да го замените?</translation>
    </message>
</context>
<context>
    <name>TSelectReportForm</name>
    <message>
        <source>Reports</source>
        <translation>Справки</translation>
    </message>
    <message>
        <source>Reports Dialog</source>
        <translation>Избор на справка</translation>
    </message>
    <message>
        <source>Build Document</source>
        <translation>Създаване на документ</translation>
    </message>
    <message>
        <source>You can create two types of reports.</source>
        <translation>Можете да създадете два вида справки.</translation>
    </message>
    <message>
        <source>Please select the respective type and continue.</source>
        <translation>Изберете съответния вид и продължете.</translation>
    </message>
    <message>
        <source>Simple report with grouped items</source>
        <translation>Проста справка с групирани артикули</translation>
    </message>
    <message>
        <source>Detailed report with information about items</source>
        <translation>Подробна справка с информация за артикулите</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Напредък</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Преглед</translation>
    </message>
    <message>
        <source>Preview created report</source>
        <translation>Преглед на създадената справка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затваряне</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Затваряне на прозореца</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Application settings</source>
        <translation>Настройки на приложението</translation>
    </message>
    <message>
        <source>Make the necessary settings for proper functioning of the application.</source>
        <translation>Направете нужните настройки за правилната работа на приложението.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Close settings form</source>
        <translation>Затваряне на настройките</translation>
    </message>
    <message>
        <source>Local Settings</source>
        <translation>Локални настройки</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Мрежови настройки</translation>
    </message>
    <message>
        <source>User data:</source>
        <translation>Данни за потребителя:</translation>
    </message>
    <message>
        <source>Name and surname</source>
        <translation>Име и фамилия</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>Имейл</translation>
    </message>
    <message>
        <source>Data Base of Application:</source>
        <translation>База данни на приложението:</translation>
    </message>
    <message>
        <source>Path to data base:</source>
        <translation>Път до базата данни:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Език:</translation>
    </message>
    <message>
        <source>Select Application Language:</source>
        <translation>Изберете езика на приложението:</translation>
    </message>
    <message>
        <source>Please restart application to change language</source>
        <translation>Рестартирайте приложението, за да смените езика</translation>
    </message>
    <message>
        <source>Save or Cancel data to DB:</source>
        <translation>Запис или отказ на данните:</translation>
    </message>
    <message>
        <source>Link to WEB site of Orbeck:</source>
        <translation>Връзка към уеб сайта на Orbeck:</translation>
    </message>
    <message>
        <source>WEB Link:</source>
        <translation>Уеб адрес:</translation>
    </message>
    <message>
        <source>Link to E-SHOP of Orbeck:</source>
        <translation>Връзка към онлайн магазина на Orbeck:</translation>
    </message>
    <message>
        <source>Link to DataBase Server for automatic update of data:</source>
        <translation>Връзка към сървъра за автоматично обновяване на данните:</translation>
    </message>
    <message>
        <source>Set default application data base</source>
        <translation>Задаване на базата данни по подразбиране</translation>
    </message>
    <message>
        <source>Find Data Base</source>
        <translation>Избор на файл</translation>
    </message>
    <message>
        <source>Find DataBase of your system</source>
        <translation>Търсене на базата данни на системата</translation>
    </message>
    <message>
        <source>Select Application Language</source>
        <translation>Изберете езика на приложението</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Изтегляне</translation>
    </message>
    <message>
        <source>Press to update your database with Orbeck articles</source>
        <translation>Натиснете, за да обновите базата данни с артикулите на Orbeck</translation>
    </message>
    <message>
        <source>Save record</source>
        <translation>Запис на данните</translation>
    </message>
    <message>
        <source>Cancel record</source>
        <translation>Отказ от промените</translation>
    </message>
    <message>
        <source>Open Data Base File</source>
        <translation>Отваряне на файл с база данни</translation>
    </message>
    <message>
        <source>Designer Data Base (*.db)</source>
        <translation>База данни на Designer (*.db)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Всички файлове (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отказ</translation>
    </message>
    <message>
        <source>Stop the download and keep the catalogue you have</source>
        <translation>Спиране на изтеглянето и запазване на текущия каталог</translation>
    </message>
</context>
<context>
    <name>TSplash</name>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>файлът е повреден (%1)</translation>
    </message>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>неизвестна грешка</translation>
    </message>
    <message>
        <source>Orbeck Designer cannot start: &quot;%1&quot; cannot be read: %2</source>
        <translation>Orbeck Designer не може да стартира: „%1“ не може да бъде прочетен: %2</translation>
    </message>
</context>
<context>
    <name>TWaitForm</name>
    <message>
        <source>Wait</source>
        <translation>Изчакайте</translation>
    </message>
    <message>
        <source>Wait application works...</source>
        <translation>Моля, изчакайте...</translation>
    </message>
</context>
</TS>
