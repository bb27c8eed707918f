#include "Catalogo.h"

// Texts speak to the asker as "tú". Card 0's texts are the program's original
// wording and are kept exactly as they have always read.
const std::array<FichaCarta, 22> catalogo = {{
    {"I - El Mago",
     "La originalidad y la creatividad son las claves para el éxito. Se espontáneo, flexible, "
     "ocurrente, pero al mismo tiempo, ármate de grandes cantidades de autocontrol.",
     "Estar tan seguro de ti mismo, de tus habilidades y tus ideas. Tienes que ser un poco más "
     "flexible en tus pensamientos.",
     "Nadie sabe quien juzgará tus actos. Simplemente haz lo que creas correcto y la sentencia se "
     "te mostrará en cualquier momento.",
     "El resultado a tu pregunta será una sorpresa: espontanea y sin premeditación. Impredecible.",
     "Intentas resolver el problema utilizando ideas originales, muy creativas, incluso a veces "
     "utilizando métodos sorprendentes."},
    {"II - La Sacerdotisa",
     "La sensatez está de tu parte. Antes de actuar, infórmate y aprende todo lo que puedas "
     "sobre el asunto, y míralo con objetividad.",
     "Te pierde el exceso de razón y objetividad. No todo se resuelve con la cabeza: deja "
     "también espacio para lo que sientes.",
     "Una mujer importante en tu vida tendrá la última palabra. Su opinión pesará más que "
     "cualquier otra.",
     "El sentido común te dará la respuesta. Aquello que parezca más razonable será, al final, "
     "lo que ocurra.",
     "Eres una persona de sentido común que deja a un lado los sentimientos para ver las cosas "
     "tal como son."},
    {"III - La Emperatriz",
     "Una influencia femenina te favorece. Ponte al frente, inspira confianza y no titubees a "
     "la hora de decidir.",
     "Una mujer cercana a ti no está de tu lado. Puede que se oponga a tus planes, abiertamente "
     "o sin que lo notes.",
     "La decisión estará en manos de una mujer que ocupa un lugar destacado en tu vida. Presta "
     "atención a su criterio.",
     "Todo apunta a la fertilidad y a lo femenino: una mujer, un nacimiento o una etapa de "
     "prosperidad material.",
     "Te comportas como una madre: proteges a los tuyos y, con naturalidad, te conviertes en "
     "quien guía a los demás."},
    {"IV - El Emperador",
     "Tienes poder; úsalo. Actúa con autoridad, pero también con sinceridad, y los demás te "
     "seguirán.",
     "Intentas imponer tus ideas como un tirano. Mandar no es lo mismo que convencer, y la "
     "dureza se vuelve en tu contra.",
     "Te juzgará un hombre con influencia sobre ti, quizá tu padre o un hermano. Su palabra "
     "tendrá mucho peso.",
     "Estabilidad, confianza y fuerza. El resultado será sólido y te dará un terreno firme "
     "sobre el que apoyarte.",
     "Actúas como si tuvieras siempre la última palabra y das por hecho que son tus ideas las "
     "que deben imponerse."},
    {"V - El Sumo Sacerdote",
     "La bondad y la discreción son tus mejores aliadas. Trata a todos con amabilidad y guarda "
     "para ti lo que no sea necesario decir.",
     "Tanta bondad y tanta reserva te hacen vulnerable: alguien podría estar manipulándote sin "
     "que te des cuenta.",
     "Tu juez será alguien bondadoso en quien confías plenamente. Puedes esperar de su parte "
     "comprensión y buena fe.",
     "Bondad, inspiración y espíritu de servicio, aunque con poca convicción. El desenlace será "
     "amable, pero no del todo firme.",
     "Prefieres quedarte en segundo plano. Observas, ayudas cuando hace falta, pero dejas que "
     "sean otros quienes den la cara."},
    {"VI - Los Enamorados",
     "Demuestra tu amor sin miedo y confía en los demás. El afecto que das es la mejor manera "
     "de abrir puertas.",
     "Amas demasiado, y hay quien se aprovecha de ello. No confundas la generosidad con dejar "
     "que abusen de ti.",
     "La decisión la tomará alguien que te quiere. Lo que haga lo hará pensando en tu bien, "
     "aunque no siempre lo parezca.",
     "Una pareja o un acuerdo: el asunto se cerrará con la unión de dos partes.",
     "Tienes un gran corazón. Te mueven la belleza, la confianza en los demás y un profundo "
     "sentido del honor."},
    {"VII - El Carro",
     "Es momento de marcharte. Sal de la situación en la que estás ahora; fuera de ella verás "
     "las cosas con más claridad.",
     "Huyes del problema en lugar de enfrentarte a él. Por mucho que te alejes, seguirá "
     "esperándote hasta que lo resuelvas.",
     "Nadie en concreto decidirá: la solución llegará después de que te marches, cuando ya "
     "estés lejos de lo que hoy te retiene.",
     "Una huida, un viaje o un cambio de aires que, casi siempre, acaba siendo para bien.",
     "Tiendes a esquivar los problemas en vez de afrontarlos. Cuando algo se complica, tu "
     "primer impulso es dar media vuelta."},
    {"VIII - La Justicia",
     "Actúa con honestidad, con justicia y con honor. La rectitud será tu mejor defensa en este "
     "asunto.",
     "Juzgas a los demás con demasiada dureza, y eso puede llevarte a cometer abusos. Nadie es "
     "perfecto, tampoco tú.",
     "Tu caso quedará en manos de alguien con autoridad legal, como un juez o un funcionario, "
     "que resolverá conforme a la ley.",
     "Recibirás una recompensa justa por tu trabajo: ni más ni menos de lo que has merecido.",
     "Ves las cosas con objetividad, aunque a veces abusas del poder que tienes sobre los "
     "demás."},
    {"IX - El Hermitaño",
     "Guarda tus secretos y no reveles tus planes. La cautela y la prudencia te llevarán más "
     "lejos que las prisas.",
     "Tanto secretismo te está aislando. Por exceso de prudencia te encierras y dejas pasar "
     "oportunidades que no volverán.",
     "El juez será una persona solitaria, sabia y prudente. Pensará mucho antes de hablar, pero "
     "su veredicto será certero.",
     "Lo mejor será retirarte a tiempo y guardar el secreto. Hay asuntos que se resuelven en "
     "silencio.",
     "La soledad no te asusta y sabes contenerte: prefieres tu propia compañía y mides mucho "
     "cada palabra y cada gesto."},
    {"X - La Rueda de la Fortuna",
     "Arriésgate, que la suerte te sonríe. Si dudas demasiado, la rueda seguirá girando sin "
     "ti.",
     "Estás tentando a la suerte. Apostar una y otra vez puede hacer que la fortuna acabe "
     "dándote la espalda.",
     "No decidirá una persona, sino el azar. Es cuestión de suerte, y las probabilidades juegan "
     "a tu favor.",
     "Todo dependerá de la fortuna. Nada está asegurado, pero lo más probable es que el asunto "
     "termine bien.",
     "Te gusta el riesgo y crees que el resultado no depende de ti. Lo dejas todo en manos del "
     "destino."},
    {"XI - La Fuerza",
     "Confía en tu fuerza y ten valor. Con determinación serás capaz de superar cualquier "
     "obstáculo que se te ponga delante.",
     "Estás forzando la situación. Si tensas demasiado la cuerda, acabará por romperse.",
     "Decidirá la persona más fuerte, lleve o no la razón. En este asunto, la fuerza pesará más "
     "que los argumentos.",
     "Una conquista. Lograrás lo que te propones, siempre que actúes de la manera correcta.",
     "Abusas de tu fuerza y pasas por encima de los demás sin detenerte a pensar en el daño que "
     "causas."},
    {"XII - El Colgado",
     "Libérate de lo que te ata, sea una cosa o una persona. Soltar ese peso te permitirá por "
     "fin seguir adelante.",
     "La apatía y la dejadez juegan en tu contra. Si no te ocupas del asunto, nadie lo hará por "
     "ti.",
     "Te juzgará un desconocido que no te inspira confianza, o quizá nadie esté en condiciones "
     "de hacerlo.",
     "Con el tiempo, tu pregunta irá perdiendo importancia, hasta que un día deje de "
     "preocuparte.",
     "Te domina la desgana y te rindes con demasiada facilidad. Ante la primera dificultad, "
     "prefieres dejarlo estar."},
    {"XIII - La Muerte",
     "Poco puedes hacer por ahora: una mala influencia pesa sobre el asunto. Acepta lo que no "
     "está en tu mano cambiar.",
     "Te amenazan la enfermedad o el fracaso. Esta vez no habrá una segunda oportunidad, así "
     "que no la esperes.",
     "La mala suerte se interpone: el asunto lo decidirá precisamente la persona menos "
     "indicada.",
     "Mala suerte. Lo más sensato es que olvides el asunto y dirijas tus energías hacia otra "
     "cosa.",
     "Actúas en contra de tus propios intereses, a veces sin darte cuenta de que el principal "
     "obstáculo eres tú."},
    {"XIV - La Templanza",
     "Ten paciencia. Una buena influencia te acompaña y, si sabes esperar, las cosas se pondrán "
     "de tu lado.",
     "La impaciencia te consume y cada retraso te llena de frustración. Si te empeñas en "
     "correr, acabarás tropezando.",
     "Juzgará una persona mesurada, probablemente tu padre o tu madre, que sabrá escuchar a "
     "todos y decidir con calma.",
     "Gracias a una buena influencia, el asunto llegará a buen término.",
     "Sabes esperar con paciencia el momento oportuno. No te precipitas, porque confías en que "
     "todo llega a su tiempo."},
    {"XV - El Diablo",
     "Deja a un lado los principios y sigue a tu corazón. Esta vez, lo que sientes cuenta más "
     "que cualquier norma.",
     "La malevolencia, la violencia y la autodestrucción rondan este asunto. Aléjate de todo lo "
     "que pueda hacerte daño.",
     "El diablo en persona será tu juez. Ten mucho cuidado con lo que haces y con quién te "
     "relacionas.",
     "El futuro está en tus manos. Lo que suceda dependerá solo de las decisiones que tomes a "
     "partir de ahora.",
     "Tu actitud no es la correcta. Sientes la tentación de forzar el resultado a cualquier "
     "precio, y eso no te conviene."},
    {"XVI - La Torre",
     "Necesitas un cambio radical. No tengas miedo de derribarlo todo y empezar de nuevo desde "
     "los cimientos.",
     "Cedes ante quienes te presionan para que cambies. No permitas que te obliguen a ser "
     "alguien que no eres.",
     "Por ahora no hay juez. Las cosas van a cambiar, y solo cuando lo hagan se sabrá quién "
     "decide.",
     "Un vuelco inesperado. Perderás la estabilidad que tenías y tendrás que hacer frente a la "
     "adversidad.",
     "Rompes tus relaciones con facilidad. Cuando algo deja de funcionar, te alejas sin mirar "
     "atrás."},
    {"XVII - La Estrella",
     "No pierdas la fe. Mantén una actitud positiva: la esperanza te guiará como una estrella "
     "en la noche.",
     "Pecas de optimista y dejas que otros decidan por ti. Confiar está bien, pero eres tú "
     "quien debe llevar las riendas.",
     "Un juez optimista, dispuesto a ver lo mejor de ti, decidirá el asunto. Puedes esperar un "
     "veredicto favorable.",
     "El resultado será claramente favorable. ¡Tu estrella brilla con fuerza!",
     "Eres optimista por naturaleza y esperas siempre lo mejor de todo el mundo."},
    {"XVIII - La Luna",
     "Ve con cuidado. Aléjate de las malas compañías y no te expongas a peligros innecesarios.",
     "Una decepción puede desanimarte y hacer que cualquier peligro te parezca mayor de lo que "
     "es. No dejes que eso te asuste ni te paralice.",
     "No cuentes con un juez favorable. Quien decida no estará de tu parte, así que prepara "
     "bien tus argumentos.",
     "Peligro. Lo que parece la mejor opción puede no serlo; no te fíes de las apariencias.",
     "Estás jugando con fuego. Te acercas demasiado a lo que puede quemarte y confías en que "
     "sabrás controlarlo."},
    {"XIX - El Sol",
     "La alegría y los buenos amigos están de tu lado. Comparte con ellos tu dicha: volverá a "
     "ti multiplicada.",
     "La tristeza y la soledad te pesan. Busca compañía y no te encierres en tus penas.",
     "La decisión corresponde a una persona muy positiva, alegre y luminosa, capaz de ver el "
     "lado bueno de todo.",
     "Tu deseo se cumplirá, y recibirás incluso más de lo que esperabas.",
     "Rebosas vitalidad y buen humor. Tu energía contagia a quienes te rodean."},
    {"XX - El Juicio",
     "Deja que otros decidan por ti esta vez. Hazte a un lado y confía en su criterio: te será "
     "de gran ayuda.",
     "No permitas que los demás te juzguen. Sus opiniones no deben pesar más que tu propia "
     "conciencia.",
     "Será la ley quien decida. Una persona con autoridad judicial examinará tu caso con "
     "detenimiento y dictará su veredicto.",
     "Cosecharás según lo que hayas sembrado: el premio estará a la altura del esfuerzo que "
     "pongas.",
     "Emites juicios sobre todo el mundo y no te dejas influir por nadie: tu opinión es tuya y "
     "la defiendes ante quien sea."},
    {"XXI - El Mundo",
     "Da lo mejor de ti. Pon todo tu empeño, porque solo el máximo esfuerzo te llevará a la "
     "meta.",
     "Te estás exigiendo demasiado. Tanto esfuerzo acabará agotándote si no aprendes a "
     "descansar.",
     "Cualquiera puede inclinar la balanza. Hasta la persona que menos esperas podría decidir "
     "el asunto.",
     "Éxito. Tu esfuerzo se verá recompensado con generosidad.",
     "Con un optimismo moderado y los pies en el suelo, acabas consiguiendo lo que quieres."},
    {"El Loco",
     "Permítete un poco más de locura. Tómate las cosas a la ligera y no les des tantas "
     "vueltas.",
     "Tu inmadurez y tu frivolidad te perjudican. Hay cosas que merecen tomarse en serio.",
     "Todo dependerá de alguien despreocupado y un poco loco, o de una situación igual de "
     "disparatada.",
     "Te espera una aventura nueva y apasionante. ¡Prepárate para vivirla!",
     "Te comportas de forma alocada e inmadura, pero también con una espontaneidad que pocos "
     "tienen."},
}};
